// The course-tray optimisation problem: the unplaced lesson bars of a tray
// with their courses, groups, resources and the students' selections, as
// the JSON document the timetabling server's optimiser takes.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"

class TPalkki;
class TRyhma;
class TKurssi;
class TResurssi;
class TSafeTList;
class TVakriBaseClass;
class TVakriKoulu;

enum TVakriOptimizeTraySelectionMode { tsmCourseAndGroupSelections, tsmAllAsCourseSelections, tsmOnlyGroupSelections };

struct TVakriOptimizeTraySettings {
  int32_t UnitCount = 0;
  TVakriOptimizeTraySelectionMode SelectionMode = tsmCourseAndGroupSelections;
};

class IVakriOptimizationBuilderBase {
 public:
  virtual ~IVakriOptimizationBuilderBase() = default;
  virtual bool Build() = 0;
  // Owned by the builder; null before a successful Build.
  virtual const nlohmann::ordered_json* GetProblemJson() const = 0;
};

class TVakriOptimizationBuilderBase : public TObject, public IVakriOptimizationBuilderBase {
 public:
  explicit TVakriOptimizationBuilderBase(TVakriKoulu* Koulu) : FKoulu(Koulu) {}
  const nlohmann::ordered_json* GetProblemJson() const override { return FRequestJson.get(); }

 protected:
  TVakriKoulu* FKoulu;
  std::unique_ptr<nlohmann::ordered_json> FRequestJson;
};

class TVakriOptimizeTrayBuilder : public TVakriOptimizationBuilderBase {
 public:
  // Copies the bar references; the caller keeps its list.
  TVakriOptimizeTrayBuilder(TVakriKoulu* Koulu, const TSafeTList* Palkit, const TVakriOptimizeTraySettings& Settings);
  ~TVakriOptimizeTrayBuilder() override;
  bool Build() override;

 private:
  void LisaaPalkki(TPalkki* Palkki);

  std::vector<TVakriBaseClass*> FPalkit;
  // Unique; by course, group and bar index.
  std::vector<TVakriBaseClass*> FSelectedPalkit;
  // Unique; by index.
  std::vector<TVakriBaseClass*> FSelectedResurssit;
  TVakriOptimizeTraySettings FSettings;
};

class TVakriOptimizationHelper {
 public:
  TVakriOptimizationHelper() = delete;
  static nlohmann::ordered_json KurssiToJson(const TKurssi* Kurssi, const TVakriOptimizeTraySettings& Settings);
  static nlohmann::ordered_json PalkkiToJson(TPalkki* Palkki, const TVakriOptimizeTraySettings& Settings);
  static nlohmann::ordered_json ResurssiToJson(const TVakriBaseClass* Resurssi);
  // Frees the list afterwards when asked, also when building fails.
  static nlohmann::ordered_json ResurssitToJson(TSafeTList* Lista, bool FreeList);
};

class TVakriOptimizationUtils {
 public:
  TVakriOptimizationUtils() = delete;
  // Unplaced teaching bars of a group with a course whose chain has weekly hours.
  static bool IsValidPalkki(TPalkki* Palkki);
  // 1 and 2 are the window's first two modes; anything else is group selections only.
  static TVakriOptimizeTraySelectionMode IndexToSelectionMode(int Index);
};

nlohmann::ordered_json OlioToJson(const TVakriBaseClass* Olio);
// Plain object indices in list order.
nlohmann::ordered_json OliotToJson(TSafeTList* Lista, bool FreeList);
// Null for a limit of 0 or less.
nlohmann::ordered_json RajaToJson(int32_t Raja);
