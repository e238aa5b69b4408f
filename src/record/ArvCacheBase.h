// The grade-scale cache: every grade card of the grade register, kept by
// card number, answering what grading code asks of a grade (its texts in
// three languages, numeric value, failure, barrier, averages, scope, schools
// and national codes), the grade nearest a number, the failing grade for a
// school and a scale's sorted choice list. One program-wide instance; every
// operation holds the cache's re-entrant lock, so work threads may ask it.
#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/Palvelut.h"
#include "Utils/utils.h"
#include "platform/Object.h"

class TCustomKanta;
class TCustomRekKortti;
class TThreadLock;
struct TPikaHakuOsuma;
using TPikaHakuOsumat = std::vector<TPikaHakuOsuma>;

// Texts by language: index 0 Finnish, 1 Swedish, 2 English (language 1..3).
using TLocString = std::array<QString, 3>;

// One grade, read from its grade card.
class TArvoSanaTiedot : public TObject {
 public:
  bool Arkistoitu = false;
  QString Arv;
  double Numero = 0;
  bool LaskeOv = false;
  bool LaskeKa = false;
  bool Hylsy = false;
  int32_t Asteikko = 0;
  QChar Key;
  QString Nimi;
  bool Etenemiseste = false;
  bool HuomKurssiLasku = false;
  QString Info;
  bool Osallistuminen = false;
  TIntegerArray Koulut;
  QString KoskiArv;
  QString OpintopolkuArv;
  TLocString LocaleArv;
  TLocString LocaleNimi;
  TLocString LocaleKey;
  TLocString LocaleInfo;
  bool HuomValintana = false;
  bool Vapautus = false;
  bool NumeroArvosana = false;

  // Every field from the card; absent fields give empty, 0 and false.
  void Lue(TCustomRekKortti* Kortti);
  // School 0 matches every grade; otherwise the school must be listed.
  bool KouluLoytyy(int32_t KouluIdx) const;
};

// One entry of a scale's choice list.
struct THoploArvosana {
  double ArvNum = 0;
  int32_t Numero = 0;
  QString Nimi;
  QChar Nappain;
};
using THoploArvosanat = std::vector<THoploArvosana>;

// One grade as handed out to the web service; the caller owns it.
class THoploApiGrade : public TObject {
 public:
  int32_t Id = 0;
  QString Caption;
  double Number = 0;
  QString Written;
  QString Info;
  bool Failed = false;
  TLocString CaptionLoc;
  TLocString WrittenLoc;
  TLocString InfoLoc;
};

class TArvosanatUtils {
 public:
  static bool KoskiHylatty(const QString& Arvosana);
  static bool KoskiHyvaksytty(const QString& Arvosana);
};

class TCustomArvoSanat : public TObject {
 public:
  TCustomArvoSanat();
  ~TCustomArvoSanat() override;
  TCustomArvoSanat(const TCustomArvoSanat&) = delete;
  TCustomArvoSanat& operator=(const TCustomArvoSanat&) = delete;

  // Whether a failed performance of a course of this course type counts as
  // completed.
  virtual bool HuomioiHylsySuorituksena(int32_t Kurssityyppi) = 0;

  QString Arv(int32_t kortti);
  QString Kirjaimin(int32_t kortti);
  double Num(int32_t kortti);
  int32_t Asteikko(int32_t kortti);
  QChar Key(int32_t kortti);
  TIntegerArray Koulut(int32_t kortti);
  QString KoskiArvosana(int32_t kortti);
  QString OpintopolkuArvosana(int32_t kortti);

  bool Arkistoitu(int32_t kortti);
  bool Hylatty(int32_t kortti);
  bool Etenemiseste(int32_t kortti);
  bool Vapautus(int32_t kortti);
  bool IsNumero(int32_t kortti);
  bool LasketaanKa(int32_t kortti);
  bool HuomioiKurssilaskutus(int32_t kortti);
  bool HuomioiValintana(int32_t kortti);
  bool Osallistumismerkinta(int32_t kortti);
  bool LasketaanOv(int32_t kortti, int32_t KurType);
  bool SallittuKoululle(int32_t kortti, int32_t KouluIdx);

  // Kieli 0 = the user-interface language; an empty text falls back to the
  // base text.
  QString LocaleArv(int32_t kortti, int32_t Kieli);
  QString LocaleKirjaimin(int32_t kortti, int32_t Kieli);
  QString LocaleInfo(int32_t kortti, int32_t Kieli);
  QChar LocaleKey(int32_t kortti, int32_t Kieli);

  bool KoskiHylatty(int32_t kortti);
  bool KoskiHyvaksytty(int32_t kortti);

  TIntegerArray AsteikonArvosanat(int32_t Asteikko);
  // The nearest grade; a tie goes to the higher value. 0 when none.
  int32_t Num2Arvosana(double Num, int32_t Skaala, int32_t KouluIdx);
  int32_t HylattyArvosana(int32_t KouluIdx, int32_t HaettavaAsteikko, bool HaeVainHylsy);
  THoploArvosanat GetSortedArvLista(int32_t Asteikko, int32_t Kieli, const TIntegerArray& Koulut,
                                    bool MyosKirjaimin);
  // Puts the hits of a grade search (card numbers of grades) in the order
  // a person is offered them: each scale's grades together, the scales in
  // the order they first appear, and within a scale as GetSortedArvLista
  // runs. Hits that list leaves out keep their order after their scale's.
  void JarjestaValintaListaksi(TPikaHakuOsumat& Osumat);
  // Nullptr for a grade not in the cache.
  std::unique_ptr<THoploApiGrade> GetGrade(int32_t kortti);

  int32_t Count();

  void ArvosanaChanged(TCustomKanta* Sender, TCustomRekKortti* RekKortti);
  void ArvosanaDeleted(TCustomKanta* Sender, int32_t Kortti);
  void SetEvents(TCustomKanta* Kanta);

 protected:
  // The cache's re-entrant lock, for a subclass that fills it in one go.
  TThreadLock& Lock() const { return *FLock; }

 private:
  // The grade of a card number, or nullptr; only under the lock.
  const TArvoSanaTiedot* Valitse(int32_t kortti) const;
  template <class T, class F>
  T Kysy(int32_t kortti, T Oletus, F Lue, const char* Info);

  std::vector<std::unique_ptr<TArvoSanaTiedot>> FArvosanat;
  std::unique_ptr<TThreadLock> FLock;
};

// Where the record layer finds the program-wide grade-scale cache: the main
// screen installs the owner of its caches after login; tests install their
// own through TArvosanaCacheScope.
class TArvosanaCacheLahde {
 public:
  virtual ~TArvosanaCacheLahde() = default;
  virtual TCustomArvoSanat* ArvosanaCache() = 0;
};
using TArvosanaCacheScope = TPalvelutScope<TArvosanaCacheLahde>;

// The installed grade-scale cache; nullptr while none is.
TCustomArvoSanat* ArvosanaCache();
