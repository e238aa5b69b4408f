# The module graph: the folders of src/, lowest first. A file includes only
# from its own folder or a lower level; folders of one level (written
# "a|b") are peers that may include each other one way but never both ways.
# A file belongs to the longest folder of the table its path starts with;
# a file in no listed folder fails the check. Folders that do not exist yet
# stand here so that new code lands in its place.
set(SELKAR_LAYER_TABLE
  platform
  Utils
  record
  session
  config
  controls
  print
  # The timetabling core: no widget or window header.
  vakri/model
  vakri/server
  vakri/engines
  # The timetabling windows: colours, drawing helpers, checks and the window
  # framework lowest; calendar arithmetic below placement.
  vakri/views
  vakri/grid
  vakri/infogrids
  vakri/periods
  vakri/editor
  vakri/trays
  vakri/placement
  vakri/selections
  vakri/basedata
  # The period choice dialog, period lists and calendar view: above the
  # mini calendar and the base-data list panel they build on.
  vakri/periodforms
  vakri/reports
  vakri/listreports
  vakri/exchange
  # File administration (backups, versions, import, stress run) and the
  # factory that makes the windows of every folder above.
  vakri/files
  vakri/mainwin
  # The registry windows.
  "registry/search|registry/register|registry/cardeditor|registry/grades|registry/gradescreens|registry/summaries|registry/reporteditor|registry/webforms|registry/transfers|registry/national|registry/invoicing|registry/messages|registry/matriculation|registry/rights"
  mainscreen
  app
)

# Folders outside the graph: the precompiled headers include whatever their
# target needs.
set(SELKAR_LAYER_EXEMPT pch)

# The hooks: where a lower folder must call upward, it declares a hook (a
# std::function or an abstract class) and a higher folder installs it.
# Each entry: declaring folder|hook|installing folder|what it is for.
set(SELKAR_LAYER_HOOKS
  "controls|TKorttiIkkuna|registry/register|a card window tells the field controls whether it has a card editor"
  "controls|TCustomHakuControl|registry/search|the search-line control the search-line state machine mirrors its pieces into"
  "vakri/views|VakriHostHooks() (TVakriHost)|mainscreen|the main screen's settings the timetabling windows read (admin modes, server version)"
  "vakri/views|SetVakriIkkunaAvaaja, VakriIkkunaKoukut()|vakri/views, vakri/selections, vakri/files, mainscreen|the dialogs the launcher opens and the main screen's questions to modules it does not know"
  "vakri/views|VakriIkkunatPalvelut()|vakri/files, mainscreen|file switch, backup, version and help services of the windows' menus"
  "vakri/views|VakriIkkunaTehdas()|vakri/mainwin|how the windows of every window folder are made and opened (AsennaVakriIkkunaTehdas)"
  "vakri/views|SetTuntikaavioTehdas (TTuntikaavioKaavio)|vakri/placement|the lesson chart the chart info panel embeds"
  "vakri/views|SetVariTiedotTehdas (TVariTiedotLista)|vakri/infogrids, vakri/mainwin|the colour grids of the colour window and the settings window's colour pages"
  "vakri/infogrids|TResTiedotCtrl::UusiArvKerratJJarj|vakri/periods, vakri/mainwin|the new-assessment-times dialog the entity grids open"
  "vakri/infogrids|ResTiedotIkkunat() (TResTiedotIkkunat)|vakri/basedata, vakri/mainwin|the windows and dialogs the entity grids open and the base-data panel they sit on"
  "vakri/infogrids|PalkkiGridToiminnot() (TPalkkiGridToiminnot)|vakri/trays, vakri/editor, vakri/mainwin|the grouping window's routines and the lesson editor the bar grids' commands run"
  "vakri/periods|JaksoValintaIkkunat() (TJaksoValintaIkkunat)|vakri/periodforms, vakri/mainwin|the choice dialog and calendar view the period selector opens"
  "vakri/views|SetAvaaSelkarsessaHook|mainscreen|opening chosen objects' cards in the register window"
  "vakri/basedata|PerusTietoSiirrot() (TPerusTietoSiirrot)|vakri/exchange, vakri/mainwin|the registry transfers the students panel starts"
  "vakri/grid|TRyhCtrl::AvaaEditori, TCustomRyhCtrl::EditoriAuki/EditoriJaksoVaihtui|vakri/editor|the lesson editor the grids open and follow with their period"
  "vakri/grid|TRyhCtrl::LisaaMuutaTyota|vakri/basedata|the add-other-work dialog the grouping grid opens for its chosen period"
  "vakri/placement|TSijCtrl::EditoriAuki/EditorinPalkki|vakri/mainwin|whether the lesson editor is open and its bar"
  "vakri/trays|TCustomRyhCtrlForm::OnEditori/EditoriCheckParentCtrl|vakri/mainwin|the list windows ask whether a window is the editor and let it drop them"
  "vakri/trays|TasoitusTarjotinTulostus()|vakri/mainwin|the course-tray report the levelling window prints"
  "vakri/trays|RyhmittelyTulostus(), RyhmittelyJaksoEditori()|vakri/mainwin|the grouping window's seven printouts and the period manager of its settings menu"
  "vakri/trays|RyhmittelyKoulunVaihto()|mainscreen|the grouping window moves the open windows to a group's other school"
  "vakri/placement|TSijForm::KoulunVaihto()|mainscreen|the placement window moves the open windows to a placement's other school"
  "vakri/trays|SarakeHakuriviKysely()|mainscreen|the registry's search-line dialog the column chooser asks registry-query columns with"
  "vakri/editor|EditorinEditoitavatHaut() (TEditoitavatHaku)|vakri/mainwin, vakri/selections|the bars the lesson editor's parent control offers after a model change"
  "vakri/editor|EditorinAliIkkunat() (TEditorinAliIkkunat, TToistokaavaKysely)|vakri/mainwin|the sub-windows and the recurring-placement question the lesson editor opens"
  "vakri/selections|ValintaPalvelut() (TValintaPalvelut)|vakri/mainwin|the printouts and the group division window the course-selection window opens"
  "vakri/basedata|PerusTietoJaksoSivu() (TPerusTietoJaksoSivu)|vakri/periodforms|the period manager on the base-data window's period-system page"
  "vakri/basedata|PerustietoTulosteet(), PerustietoIkkunaSiirrot() (TPerusTuloste)|vakri/mainwin|the report classes of the base-data window's printouts and its transfer and statistics windows"
  "vakri/placement|ValitsePalkitListaTehdas() (TValitsePalkitLista)|vakri/mainwin|the base-data bar panel the mass-operation chooser lists placements in"
  "vakri/placement|SijoitteluTulosteet() (TSijTulostePyynto)|vakri/mainwin|the reports and file exports the placement window's print menu starts"
  "vakri/placement|RuokavuorotTulostus() (TRuokavuorotTulostusHook)|vakri/mainwin|the lunch-shift student-count report the lunch-shift window prints"
  "vakri/placement|KopioVarmuuskopioTarkistus() (TKopioVarmuuskopioHook)|mainscreen|the main screen's backup warning the copy dialog runs"
)

# The services interfaces: where a lower folder must call upward, it declares
# one abstract class of typed methods, a higher folder implements it once and
# the main screen installs it at start-up. A class (not a template) is a
# services interface when its name ends in "Palvelut" and it derives from
# nothing or declares a pure virtual method (an implementation named
# ...Palvelut derives from one and overrides everything). An interface
# derives only from other services interfaces and holds only virtual
# methods (pure or with the answer of a program without the upper layer)
# and its constructors: no data, no helpers.
# Each row: declaring folder|interface class|implementing folder(s), comma
# separated|what it is for. The build check fails on a services interface
# missing here, on a row whose class is not declared in its folder or not
# implemented (derived from) in each folder named, and on an implementing
# folder that is not above the declaring one.
set(SELKAR_LAYER_SERVICES
  "session|TSessioPalvelut|print|the printable list of the server's messages, shown in the print engine's preview"
  "print|TTulostusPalvelut|vakri/reports, mainscreen|the print dialog's registry queries of the timetabling tabs, the print archive, the message lists' preview, the register window that opens cards and the ini's print setting"
  "controls|TPickCodePalvelut|registry/search|the search-line builder the pick-one dialogs' search button opens"
)

# Outside src/platform, the build check fails on a static std::function
# (member or variable, also through an alias of std::function), a
# program-wide variable of one, a function-local or program-wide struct of
# nothing but std::functions (a hook struct), a function handing one of
# these out by reference, and a free function Set... taking a callable: an
# upward call goes through a services interface above. Until the hooks are
# converted, these stand exempt. Each row: file|names (the variable's,
# function's or class's name, or the alias's or hook struct's type name),
# comma separated. A row or name that exempts nothing any more fails the
# check: remove it with its hook.
set(SELKAR_LAYER_HOOK_EXEMPT
  "src/vakri/basedata/PerusTietoJaksoSivu.cpp|TPerusTietoJaksoSivu"
  "src/vakri/basedata/PerusTietoJaksoSivu.h|PerusTietoJaksoSivu"
  "src/vakri/basedata/PerusTietoSiirrot.cpp|TPerusTietoSiirrot"
  "src/vakri/basedata/PerusTietoSiirrot.h|PerusTietoSiirrot"
  "src/vakri/basedata/PerustietoFormKomennot.cpp|TPerustietoIkkunaSiirrot"
  "src/vakri/basedata/PerustietoKomennot.h|PerustietoIkkunaSiirrot"
  "src/vakri/basedata/VakriPerustietoLista.cpp|Stop"
  "src/vakri/basedata/VakriPerustietoLista.h|MuutaActionListStatus"
  "src/vakri/basedata/VakriPerustietoListaRes.h|LisaaTALajejaDialogi"
  "src/vakri/editor/VakriEditoriForm.cpp|TEditorinAliIkkunat"
  "src/vakri/editor/VakriEditoriForm.h|EditorinAliIkkunat"
  "src/vakri/files/VakriVersionsForm.cpp|VersionsFormSiirtyja, TVakriVersioSiirtyja, VersionsFormTuplat, TVakriJulkaisuTuplat"
  "src/vakri/files/VakriVersionsForm.h|SetVakriVersioSiirtyja, SetVakriJulkaisuTuplat"
  "src/vakri/grid/VakriRyhmittelyCtrlRuudukko.h|NaytaSarakeValitsin, KysyMemoTeksti, ValitseListasta, ValitseKortti, LuoApuValintaCtrl, ApuPaneeliNaytetty, EditoriJaksoVaihtui, EditoriAuki, TulostaPerustiedot, PerusTietoEditStop"
  "src/vakri/grid/VakriRyhmittelyCtrlRyh.h|AvaaEditori, LisaaMuutaTyota, AjaSelkarHaku, SelkarHakuLoytaa, SelkarHakuTeksti, VapautaSelkarHaku, AvaaSelkarKortit, LuoRyhmittelySarake"
  "src/vakri/grid/VakriRyhmittelyCtrlTunnit.h|PalkkiListanJakso"
  "src/vakri/infogrids/VakriMuutRyhCtrlEditoriRes.h|TKysyLaskutunnisteet"
  "src/vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.cpp|TPalkkiGridToiminnot"
  "src/vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.h|PalkkiGridToiminnot"
  "src/vakri/infogrids/VakriMuutRyhCtrlOpettajat.h|AvaaSelkarKortit"
  "src/vakri/infogrids/VakriMuutRyhCtrlPohja.cpp|TResTiedotIkkunat"
  "src/vakri/infogrids/VakriMuutRyhCtrlPohja.h|UusiArvKerratJJarj, ResTiedotIkkunat"
  "src/vakri/periods/VakriJaksoValintaCtrl.cpp|TJaksoValintaIkkunat"
  "src/vakri/periods/VakriJaksoValintaCtrl.h|JaksoValintaIkkunat"
  "src/vakri/placement/VakriKopioiTyojarjestysForm.cpp|TKopioVarmuuskopioHook"
  "src/vakri/placement/VakriKopioiTyojarjestysForm.h|KopioVarmuuskopioTarkistus"
  "src/vakri/placement/VakriRuokavuorot.cpp|TRuokavuorotTulostusHook"
  "src/vakri/placement/VakriRuokavuorot.h|RuokavuorotTulostus"
  "src/vakri/placement/VakriSijoitteluCtrl.h|EditoriAuki, EditoriMuutoksia, EditorinPalkki, KysyMassamuokkausTapa"
  "src/vakri/placement/VakriSijoitteluForm.h|KoulunVaihto"
  "src/vakri/placement/VakriSijoitteluFormMinit.cpp|vaihto"
  "src/vakri/placement/VakriValitsePalkitDlg.cpp|TValitsePalkitListaTehdas"
  "src/vakri/placement/VakriValitsePalkitDlg.h|ValitsePalkitListaTehdas"
  "src/vakri/selections/VakriValintaForm.cpp|TValintaPalvelut"
  "src/vakri/selections/VakriValintaForm.h|TValintaPalvelut, ValintaPalvelut"
  "src/vakri/trays/VakriHaeTiedot.h|Luo"
  "src/vakri/trays/VakriRyhmittelyForm.h|AsennaKomennot"
  "src/vakri/trays/VakriRyhmittelyKomennot.cpp|hook"
  "src/vakri/trays/VakriRyhmittelyKomennot.h|RyhmittelyTulostus, RyhmittelyJaksoEditori, RyhmittelyKoulunVaihto"
  "src/vakri/trays/VakriRyhmittelyKoneCtrl.cpp|TRyhKoneEditoriHook"
  "src/vakri/trays/VakriRyhmittelyKoneCtrl.h|RyhKoneEditori"
  "src/vakri/trays/VakriTarjotinTarkistukset.cpp|TValitseJaettavatOpiskelijat"
  "src/vakri/trays/VakriTarjotinTarkistukset.h|ValitseJaettavatOpiskelijat"
  "src/vakri/trays/VakriTarjotinTasoitus.cpp|TTarjotinTulostusHook"
  "src/vakri/trays/VakriTarjotinTasoitus.h|TasoitusTarjotinTulostus"
  "src/vakri/trays/VakriValitseRyhCtrlForm.h|OnEditori, EditoriCheckParentCtrl"
  "src/vakri/trays/ZizirUaytaForm.cpp|TSarakeHakuriviKysely"
  "src/vakri/trays/ZizirUaytaForm.h|SarakeHakuriviKysely"
  "src/vakri/views/VakriHost.cpp|TVakriIkkunaKoukut, TVakriHost, VakriHostAvaaja, TVakriIkkunaAvaaja"
  "src/vakri/views/VakriHost.h|SetVakriIkkunaAvaaja, VakriIkkunaKoukut, VakriHostHooks"
  "src/vakri/views/VakriIkkunatCtrl.cpp|TVakriIkkunatPalvelut, TVakriIkkunaTehdas"
  "src/vakri/views/VakriIkkunatCtrl.h|TVakriIkkunatPalvelut, VakriIkkunatPalvelut, VakriIkkunaTehdas"
  "src/vakri/views/VakriInfoPaneelit.h|SetTuntikaavioTehdas"
  "src/vakri/views/VakriInfoTarjotin.cpp|Tehdas, TTuntikaavioTehdas"
  "src/vakri/views/VakriSelkarTunnistus.cpp|haku"
  "src/vakri/views/VakriSelkarTunnistus.h|SelkarValinnanJaksoHaku"
  "src/vakri/views/VakriZuzoderuzidHaku.h|HakuTekstiksi"
  "src/vakri/views/VakriZuzoderuzidRajaus.cpp|AvaaSelkarsessaHook, TAvaaSelkarsessaHook"
  "src/vakri/views/VakriZuzoderuzidRajaus.h|HakuDialogi, SetAvaaSelkarsessaHook"
  "src/vakri/views/VariTiedotCtrl.cpp|Tehdas, TVariTiedotTehdas"
  "src/vakri/views/VariTiedotCtrl.h|SetVariTiedotTehdas"
)

# Rank of a folder (its level in the table), -1 when not listed.
function(selkar_layer_rank folder out)
  set(rank 0)
  foreach(level IN LISTS SELKAR_LAYER_TABLE)
    string(REPLACE "|" ";" peers "${level}")
    if(folder IN_LIST peers)
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# The folder of the table a path relative to src/ belongs to (the longest
# listed folder it starts with); empty when none.
function(selkar_layer_folder path out)
  set(best "")
  string(LENGTH "${best}" best_len)
  foreach(level IN LISTS SELKAR_LAYER_TABLE SELKAR_LAYER_EXEMPT)
    string(REPLACE "|" ";" peers "${level}")
    foreach(folder IN LISTS peers)
      string(LENGTH "${folder}/" len)
      string(LENGTH "${path}" path_len)
      if(path_len LESS len)
        continue()
      endif()
      string(SUBSTRING "${path}" 0 ${len} head)
      if(head STREQUAL "${folder}/" AND len GREATER best_len)
        set(best "${folder}")
        set(best_len ${len})
      endif()
    endforeach()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()
