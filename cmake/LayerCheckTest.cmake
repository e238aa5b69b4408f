# The layer check against small planted trees: each must fail with its
# reason, and a clean one must pass.
#   cmake -DCHECK=cmake/LayerCheck.cmake -DCHECKER=<selkar_layercheck> -DWORK=<scratch folder>
#         -P cmake/LayerCheckTest.cmake
cmake_minimum_required(VERSION 3.25)
include(${CHECK})

# Each case: name, expected outcome (pass, or the text the failure must
# hold), then the files as path=content pairs ("@" stands for a newline,
# "$" for a semicolon and "^" for "|").
# An entry "+LIST=row" adds a row to a table of cmake/Layers.cmake ("^"
# stands for "|"); the services and exemption tables start empty.
set(cases
  "clean|pass|Utils/a.h=#pragma once|session/b.h=#include \"Utils/a.h\"|vakri/model/c.cpp=#include <vakri/model/d.h>@#include <QString>@#include \"e.h\"|vakri/model/d.h=|vakri/model/e.h=|pch/p.h=#include \"vakri/views/x.h\"|vakri/views/x.h="
  "upward quoted|record may not include session|record/a.cpp=#include \"session/b.h\"|session/b.h="
  "upward angle brackets|vakri/model may not include vakri/views|vakri/model/a.cpp=#include <vakri/views/b.h>|vakri/views/b.h="
  "upward relative|controls may not include mainscreen|controls/a.cpp=#include \"../mainscreen/b.h\"|mainscreen/b.h="
  "window to main screen|vakri/views may not include mainscreen|vakri/views/a.cpp=  #  include \"mainscreen/UusiPaaRuutu.h\"|mainscreen/UusiPaaRuutu.h="
  "timetabling window to main screen, both places|src/vakri/grid/VakriRyhmittelyCtrlRuudukko.cpp:3: #include \"mainscreen/UusiPaaRuutu.h\": vakri/grid may not include mainscreen (a higher level): src/mainscreen/UusiPaaRuutu.h|vakri/grid/VakriRyhmittelyCtrlRuudukko.cpp=// the grid@#include \"vakri/views/a.h\"@#include \"mainscreen/UusiPaaRuutu.h\"|vakri/views/a.h=|mainscreen/UusiPaaRuutu.h="
  "registry level upward|registry/cardeditor may not include registry/register|registry/cardeditor/a.cpp=#include \"registry/register/b.h\"|registry/register/b.h="
  "peer cycle|cycle between folders: registry/national -> registry/webforms -> registry/national|registry/webforms/a.h=#include \"registry/national/b.h\"|registry/national/b.h=#include \"registry/webforms/a.h\""
  "unlisted folder|in no folder of the layer table|vakri/a.cpp=#include \"Utils/b.h\"|Utils/b.h="
  "class name twice|src/registry/search/InfoPanel.h:2: class TInfoPanel is also defined at src/vakri/views/VakriInfoCtrl.h:3|vakri/views/VakriInfoCtrl.h=#pragma once@class TPanel {}$@class TInfoPanel : public TPanel {@ public:@  int Korkeus = 0$@}$|registry/search/InfoPanel.h=#pragma once@class TInfoPanel {@}$"
  "class name twice, one a template|class TLista is also defined at src/vakri/model/b.h:1|vakri/model/a.h=template <class T> struct TLista {}$|vakri/model/b.h=struct TLista final {}$"
  "class names apart|pass|vakri/views/VakriInfoCtrl.h=class TInfoPanel {}$|registry/search/InfoPanel.h=namespace InfoPanel {@class TInfoPanel {}$@}|registry/search/a.cpp=namespace {@struct TApu {}$@}|registry/register/b.cpp=namespace {@struct TApu {}$@}@class TInfoPanel$@struct TNimi { struct TApu {}$ }$|vakri/views/c.cpp=template <> struct TLista<int> {}$@void f() { struct TApu {}$ }"
  "static std::function member|src/vakri/grid/Ctrl.h:4: a static std::function EditoriAuki|vakri/grid/Ctrl.h=#include <functional>@class TCtrl {@ public:@  static std::function<bool()> EditoriAuki$@}$"
  "static std::function through an alias, function-local|src/vakri/views/Host.cpp:3: a static THook (a std::function) h|vakri/views/Host.h=#include <functional>@using THook = std::function<void(int)>$|vakri/views/Host.cpp=#include \"vakri/views/Host.h\"@THook& Hook() {@  static THook h$@  return h$@}"
  "hook struct|a function handing out a program-wide hook struct TKoukut Koukut|vakri/views/Koukut.h=#include <functional>@struct TKoukut {@  std::function<bool()> AdminMode$@  std::function<void(int, int)> Avaa$@}$@TKoukut& Koukut()$"
  "program-wide std::function|src/print/a.cpp:2: a program-wide std::function gTehdas|print/a.cpp=namespace {@std::function<int()> gTehdas$@}"
  "global setter|src/print/TulostusSelkar.h:2: global setter SetSelkarUnscaleByDpi stores a callable|print/TulostusSelkar.h=#include <functional>@void SetSelkarUnscaleByDpi(std::function<int(int)> Hook)$|print/TulostusSelkar.cpp=#include \"TulostusSelkar.h\"@void SetSelkarUnscaleByDpi(std::function<int(int)> Hook) {}"
  "events, constants and the platform pass|pass|platform/Controls.h=#include <functional>@using TNotifyEvent = std::function<void(void*)>$@struct THintHooks { std::function<void()> Show$ }$@THintHooks& HintHooks()$@struct TButton {@  TNotifyEvent OnClick$@  static std::function<void()> Oletus$@}$@void SetHintWindow(std::function<void()> F)$|controls/Edit.h=#include \"platform/Controls.h\"@struct TEdit {@  TNotifyEvent OnChange$@  std::function<bool(int)> OnValidate$@  static std::function<void()> Luo()$@  void SetOnChange(TNotifyEvent Value)$@}$@static const std::function<int(int)> Tuplaa = [](int x) { return 2 * x$ }$@void SetLocale(int Id)$@TNotifyEvent Tapahtuma(int Id)$"
  "exempt hook|pass|vakri/grid/Ctrl.h=#include <functional>@struct TCtrl {@  static std::function<bool()> EditoriAuki$@  static std::function<bool()> EditorinPalkki$@}$|+SELKAR_LAYER_HOOK_EXEMPT=src/vakri/grid/Ctrl.h^EditoriAuki, EditorinPalkki"
  "exemption that exempts nothing|src/vakri/grid/Ctrl.h^Vanha exempts nothing any more|vakri/grid/Ctrl.h=struct TCtrl {}$|+SELKAR_LAYER_HOOK_EXEMPT=src/vakri/grid/Ctrl.h^Vanha"
  "services interface not listed|src/vakri/views/VakriIkkunaPalvelut.h:1: services interface TVakriIkkunaPalvelut is not listed in SELKAR_LAYER_SERVICES|vakri/views/VakriIkkunaPalvelut.h=class TVakriIkkunaPalvelut {@ public:@  virtual ~TVakriIkkunaPalvelut() = default$@  virtual void AvaaEditori(int Palkki) = 0$@}$"
  "services interface listed and implemented|pass|Utils/Palvelut.h=template <class T> class TAsennetutPalvelut {@  static inline T* FNykyiset = nullptr$@}$|vakri/views/VakriIkkunaPalvelut.h=class TVakriIkkunaPalvelut {@ public:@  virtual ~TVakriIkkunaPalvelut() = default$@  virtual void AvaaEditori(int Palkki) = 0$@  virtual bool AdminMode() const { return false$ }@ protected:@  TVakriIkkunaPalvelut() = default$@}$|mainscreen/PaaRuudunPalvelut.cpp=#include \"vakri/views/VakriIkkunaPalvelut.h\"@class TPaaRuudunVakriPalvelut final : public TVakriIkkunaPalvelut {@ public:@  void AvaaEditori(int Palkki) override { (void)Palkki$ }@}$|+SELKAR_LAYER_SERVICES=vakri/views^TVakriIkkunaPalvelut^mainscreen^the windows' upward needs"
  "services interface with data|services interface TTulostusPalvelut holds data|print/TulostusPalvelut.h=struct TTulostusPalvelut {@  virtual int Dpi() = 0$@  int Oletus = 96$@}$|mainscreen/a.cpp=struct TToteutus : TTulostusPalvelut { int Dpi() override { return 96$ } }$|+SELKAR_LAYER_SERVICES=print^TTulostusPalvelut^mainscreen^dpi"
  "services interface listed, implemented lower|services TTulostusPalvelut: declared in print, implemented in controls, which is not above it|print/TulostusPalvelut.h=struct TTulostusPalvelut {@  virtual int Dpi() = 0$@}$|controls/a.cpp=struct TToteutus : TTulostusPalvelut { int Dpi() override { return 96$ } }$|+SELKAR_LAYER_SERVICES=print^TTulostusPalvelut^controls^dpi"
  "services interface listed, not implemented|services interface TTulostusPalvelut is listed as implemented in mainscreen, but no class there derives from it|print/TulostusPalvelut.h=struct TTulostusPalvelut {@  virtual int Dpi() = 0$@}$|+SELKAR_LAYER_SERVICES=print^TTulostusPalvelut^mainscreen^dpi"
  "services implemented above through a lower implementation|pass|print/TulostusPalvelut.h=struct TTulostusPalvelut {@  virtual int Dpi() = 0$@  virtual int Leveys() = 0$@}$|vakri/reports/a.h=#include \"print/TulostusPalvelut.h\"@struct TVakriTulostusPalvelut : TTulostusPalvelut { int Dpi() override { return 96$ } }$|mainscreen/a.cpp=#include \"vakri/reports/a.h\"@struct TToteutus : TVakriTulostusPalvelut { int Leveys() override { return 1$ } }$|+SELKAR_LAYER_SERVICES=print^TTulostusPalvelut^vakri/reports, mainscreen^dpi"
)

set(failed "")
set(n 0)
foreach(case IN LISTS cases)
  math(EXPR n "${n} + 1")
  string(REPLACE "|" ";" parts "${case}")
  list(POP_FRONT parts name expected)
  string(REPLACE "^" "|" expected "${expected}")
  set(root "${WORK}/case${n}/src")
  file(REMOVE_RECURSE "${WORK}/case${n}")
  file(MAKE_DIRECTORY "${root}")
  set(SELKAR_LAYER_SERVICES)
  set(SELKAR_LAYER_HOOK_EXEMPT)
  foreach(entry IN LISTS parts)
    string(FIND "${entry}" "=" eq)
    string(SUBSTRING "${entry}" 0 ${eq} path)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${entry}" ${start} -1 content)
    if(path MATCHES "^\\+(.*)")
      string(REPLACE "^" "|" content "${content}")
      list(APPEND ${CMAKE_MATCH_1} "${content}")
      continue()
    endif()
    string(REPLACE "@" "\n" content "${content}")
    string(REPLACE "$" ";" content "${content}")
    file(WRITE "${root}/${path}" "${content}\n")
  endforeach()
  selkar_layer_tables_text(tables)
  file(WRITE "${WORK}/case${n}/tables.txt" "${tables}")
  execute_process(COMMAND ${CHECKER} --tables ${WORK}/case${n}/tables.txt --root ${WORK}/case${n} --src src
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${out}${err}")
  if(expected STREQUAL "pass")
    if(NOT rc EQUAL 0)
      string(APPEND failed "  ${name}: should pass, failed with:\n${out}${err}\n")
    endif()
  else()
    string(FIND "${said}" "${expected}" at)
    if(rc EQUAL 0 OR at LESS 0)
      string(APPEND failed "  ${name}: should fail with '${expected}', got (exit ${rc}):\n${out}${err}\n")
    endif()
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "The layer check misjudged planted trees:\n${failed}")
endif()
message(STATUS "The layer check judged ${n} planted trees right")
