// What the timetabling windows need of the folders above the one that asks:
// every upward call of the timetabling windows (vakri/views up to
// vakri/files) is a method of this one interface. The window factory of
// vakri/mainwin implements the timetabling side (TVakriIkkunaPalvelut);
// the main screen adds its own answers (help, file switch, the registry's
// windows and dialogs) and installs the whole at start-up. Tests install
// theirs through TVakriPalvelutScope.
//
// Without any, each method answers as the timetabling windows on their own
// would: no window of an upper folder opens, no dialog of one shows, no
// printout of the reports prints, nothing of the main screen is there.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Utils/Palvelut.h"
#include "record/GradebookUtils.h"
#include "vakri/model/VakriBaseFwd.h"

class TComponent;
class TCustomArvoSanat;
class TCustomOpsi;
class TCustomPerusTietoEdit;
class TCustomSuoritus;
class TCustomForm;
class TCustomRyhCtrl;
class TForm;
class TKanta;
class TMiniForm;
class TObject;
class TPerusTuloste;
class TResTiedotCtrl;
class TRyhCtrl;
class TRyhSarake;
class TSafeStringList;
class TSafeTList;
class TSijGridTunti;
class TToistokaavaKysely;
class TTuntikaavioKaavio;
class TValForm;
class TValitsePalkitLista;
class TVakriPaaForm;
class TVariTiedotLista;
class TWinControl;
class TJaksoKalenteriNakyma;
struct TJaksoValintaPyynto;
struct TOppSiirto;
struct TRyhmaSiirto;
struct TRyhTulostePyynto;
struct TSijTulostePyynto;
struct TVakriHakuDialogiTulos;
struct TVakriVaritTaulu;
enum TRyhMoodi : uint8_t;
enum TVariListaLaji : uint8_t;
enum class TSijTuloste;

// The base-data window's transfers and windows that come from above it.
enum class TPerusTietoSiirto : uint8_t {
  Zuzoderuzid,
  VanhastaVakrista,
  CsvSisaan,
  CsvUlos,
  TyomaaratSelkarseen,
  Tilastointi,
  KurssiValinnat
};

// What the course panel's fetch of course choices from the registry did:
// the courses that got choices, the choices added and the courses whose
// choices the timetabling server refused (their captions).
struct TKurssiValinnatTulos {
  int Kursseja = 0;
  int Valintoja = 0;
  QStringList Hylatyt;
};

// Kind of a timetabling window.
enum TVakriWindows { kwTyhja = 0, kwSijoittelu = 1, kwRyhmittely = 2, kwPerustiedot = 3, kwValinnat = 4 };

// Fills in the mini-timetables window's start: the form whose monitor it
// takes, the period, the bar to mark and whether the lesson scheme shows.
using TOpenPienoisJarj =
    std::function<void(TForm*& Formi, TJakso*& Jakso, TPalkki*& PaalPalkki, bool& NaytaTuntiKaavio)>;

// The column chooser of the grids: what it is given and, on OK, answers.
struct TSarakeValitsin {
  TForm* ParentForm = nullptr;
  TSafeStringList* ValittavatLista = nullptr;
  TSafeStringList* NakyvatLista = nullptr;
  int AktiivinenTabi = 0;
  TVakriKoulu* Koulu = nullptr;
  // Out: OK pressed, the settings text, the columns to rebuild.
  bool Ok = false;
  bool ForceUpdate = false;
  QByteArray SaveBuffer;
};

// A registry import family's search as the registry's search-line builder
// edits it: the line, the archive mode and the school and student-kind
// filters (0 none).
struct TZuzoderuzidHakuMuokkaus {
  QString Haku;
  uint8_t ArkMode = 1;
  int32_t Koulu = 0;
  int32_t OppLaji = 0;
};

class TVakriPalvelut {
 public:
  virtual ~TVakriPalvelut();

  // ==== the colours ========================================================
  // The colour table the views paint with and the colour settings write;
  // each implementation holds its own (the defaults when made).
  virtual TVakriVaritTaulu& Varit();

  // ==== the windows (vakri/mainwin) ========================================
  // A timetabling window of the kind through the application (not shown,
  // no school yet); nullptr for kwTyhja.
  virtual TVakriPaaForm* LuoIkkuna(TVakriWindows Laji);
  // The kind of a timetabling window (kwTyhja for any other form).
  virtual TVakriWindows IkkunanLaji(const TCustomForm* Form);
  virtual TMiniForm* LuoMini();
  // The open mini-timetables strip.
  virtual TForm* EtsiMini();
  // Opening a window for an object; Ikkuna holds the current window (may be
  // nullptr) and, with Korvaa, becomes the new one.
  virtual void AvaaSijoittelu(TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, TVakriBaseClass* Olio,
                              TObject* Palkki, bool Korvaa);
  virtual void AvaaRyhmittely(TForm*& Ikkuna, TVakriKoulu* Koulu, TVakriBaseClass* Jakso, TVakriBaseClass* Olio,
                              TObject* Palkki, bool Korvaa);
  virtual void AvaaPerustiedot(TForm*& Ikkuna, TVakriKoulu* Koulu, bool Korvaa);
  virtual void AvaaValinnat(TForm*& Ikkuna, TVakriKoulu* Koulu, bool Korvaa);
  virtual void AvaaMini(TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, bool Korvaa);
  // The mini-timetables strip of the new-window menu (at most one per file).
  virtual void AvaaPienois(TVakriKoulu* Koulu, const TOpenPienoisJarj& Alku);
  // A colour grid of the colour window and the settings' colour pages;
  // nullptr without one.
  virtual TVariTiedotLista* LuoVariTiedot(TComponent* Owner, TVariListaLaji Laji);
  // The placement grid's lesson chart; the views' least chart without one.
  virtual TTuntikaavioKaavio* LuoTuntikaavio();
  // A column of the grouping grid's catalogue made by the entity grids
  // (unit, billing parts, rotating position: 1051, 1016-1022); nullptr.
  virtual TRyhSarake* LuoRyhmittelySarake(int Nro);
  // The choice grid of a grouping mode with the grid as owner, its school,
  // mode, sub-object and columns set; nullptr for a mode without one.
  virtual TCustomRyhCtrl* LuoApuValintaCtrl(TCustomRyhCtrl* Owner, TRyhMoodi Moodi, TVakriBaseClass* Olio);
  // The grids' column chooser, shown modally; the answer in Valitsin.
  virtual void NaytaSarakeValitsin(TSarakeValitsin& Valitsin);

  // ==== the lesson editor (vakri/editor) ====================================
  virtual bool EditoriAuki();
  // Opens the editor for the bars of a grid, from the grid's selected bar.
  virtual void AvaaEditori(TRyhCtrl* Ctrl, TSafeTList* Oliot, TJakso* Jakso, TObject* Kohde);
  // Opens the editor for bars of a bar grid; AktiivinenIdx the object index
  // of the bar to start from (0 for none).
  virtual void AvaaPalkkiEditori(TVakriKoulu* Koulu, TSafeTList* Palkit, TCustomRyhCtrl* Ctrl, uint32_t AktiivinenIdx,
                                 TJakso* Jakso, TObject* JarjKohde);
  // The open editor's ordering target; nullptr without an editor.
  virtual TObject* EditorinJarjKohde();
  // The editor bound to a grid follows the grid's period.
  virtual void EditoriJaksoVaihtui(TVakriKoulu* Koulu, TSafeTList* Palkit, TCustomRyhCtrl* Ctrl, TJakso* Jakso,
                                   TObject* Olio);
  // The bars a control of a window above the editor offers it as its
  // parent (a new list the caller frees); nullptr when Ctrl offers none.
  virtual TSafeTList* EditorinEditoitavat(TObject* Ctrl);
  // The editor's sub-windows: they open or re-target the window in Ikkuna
  // for the school and the bar; Params holds object indices, 4 bytes each.
  virtual void AvaaToistetutSijoitukset(TForm*& Ikkuna, TVakriKoulu* Koulu, TPalkki* Palkki, const QByteArray& Params);
  virtual void AvaaKaikkiPalkit(TForm*& Ikkuna, TVakriKoulu* Koulu, TPalkki* Palkki, const QByteArray& Params);
  // The recurring-placement question of an editor; nullptr without one.
  // (A new object the caller owns: the folders below the editor cannot
  // delete one.)
  virtual TToistokaavaKysely* LuoToistokaavaKysely(TForm* Omistaja);

  // ==== the entity grids' windows and dialogs (vakri/basedata, periods) =====
  // The group's lessons, or the other-work lessons of a task.
  virtual void AvaaRyhmanPalkit(TForm*& Ikkuna, TVakriKoulu* Koulu, TRyhma* Ryhma, bool Nayta);
  // The students' attendance at the group's lessons, for one student or all.
  virtual void AvaaOppilasLasnaolot(TForm*& Ikkuna, TVakriKoulu* Koulu, TRyhma* Ryhma, TObject* Oppilas, bool Nayta);
  // The same in a window of its own, shown modally; its modal result.
  virtual int AvaaRyhmaOppLasnaolot(TVakriKoulu* Koulu, TRyhma* Ryhma, TObject* Oppilas);
  // The work-time types of a teacher or of a work-time type's teacher.
  virtual void AvaaOpettajanTALajit(TForm*& Ikkuna, TVakriKoulu* Koulu, TObject* Olio, bool Nayta);
  // Other work for the teachers of the selected teachers or work-time types.
  virtual void LisaaMuutaTyotaOpettajille(TForm*& Ikkuna, TVakriKoulu* Koulu, TSafeTList* Valitut);
  // Other work for the teachers of the selected groups or chains in the
  // period; the dialog is kept in Ikkuna.
  virtual void LisaaMuutaTyota(TForm*& Ikkuna, TVakriKoulu* Koulu, TSafeTList* Valitut, TJakso* Jakso);
  // The billing-code dialog for the objects and part set; true when it ran.
  virtual bool AvaaLaskutunnisteDialogi(TVakriKoulu* Koulu, TSafeTList* Oliot, uint8_t Osat);
  // The billing-code question of the editor's resource grid: the parts Osat
  // of the objects, each object's current text through Hae; on OK with
  // changes the changed parts (bit, new value) and true.
  virtual bool KysyLaskutunnisteet(TVakriKoulu* Koulu, TSafeTList* Oliot, uint8_t Osat,
                                   const std::function<QString(TObject* Olio, uint8_t Osat)>& Hae,
                                   std::vector<std::pair<uint8_t, QString>>& Muutetut);
  // The new-assessment-times dialog; the new period system or nullptr.
  virtual TJaksoJarj* UusiArvKerratJJarj(TVakriKoulu* Koulu, TForm* Omistaja);
  // The period choice dialog, made into Dialogi (owned by Owner) on first
  // use and kept; true on OK with the answer in Pyynto.
  virtual bool ValitseJakso(TComponent* Owner, TForm*& Dialogi, TJaksoValintaPyynto& Pyynto);
  // The calendar view of the period selector; nullptr without one.
  virtual TJaksoKalenteriNakyma* LuoJaksoKalenteri(TComponent* Owner);
  // The period that moved placements go to: Nykyinen on cancel, nullptr for
  // the no-period row.
  virtual TJakso* ValitseSiirtoJakso(TComponent* Owner, TForm*& Dialogi, TVakriKoulu* Koulu,
                                     TVakriBaseClass* Naytettava, const QByteArray& ValitutBuf, TSijGrid* Grid,
                                     TJakso* Nykyinen, TJaksoJarj* JaksoJarj, bool NaytaNollaJakso);
  // The period manager on the base-data window's period-system page: made on
  // Sivu (owned by Owner) and shown; the page became active; Ctrl+S.
  virtual TForm* LuoJaksoSivu(TWinControl* Sivu, TForm* Owner, TVakriKoulu* Koulu);
  virtual void JaksoSivuAktivoitu(TForm* Sivu);
  virtual void TallennaJaksoSivu(TForm* Sivu);
  // The period list panel of the page, nil without one.
  virtual TCustomPerusTietoEdit* JaksoSivunLista(TForm* Sivu);

  // ==== the grouping window's routines (vakri/trays) ========================
  // Combines the second bar's group with the first's; 6 when done.
  virtual int YhdistaRyhmat(TVakriKoulu* Koulu, TPalkki* Palkki1, TPalkki* Palkki2, bool Kysy, bool Varmista);
  virtual bool IrrotaTunteja(TVakriKoulu* Koulu, TSafeTList* Palkit, TJakso* Jakso, TJaksoJarj* JaksoJarj,
                             const TKestoMoodi& KestoMoodi);
  virtual bool MuutaRyhmanKesto(TVakriKoulu* Koulu, TSafeTList* Palkit, TJakso* Jakso, TJaksoJarj* JaksoJarj,
                                const TKestoMoodi& KestoMoodi);
  virtual bool PoistaJaksottamattomat(TVakriKoulu* Koulu, TSafeTList* Palkit);
  // The student list window of the bars' students.
  virtual void NaytaPalkkienOpiskelijat(TVakriKoulu* Koulu, TSafeTList* Palkit);

  // ==== the printouts and file exports (vakri/reports, vakri/listreports) ==
  virtual void RyhmittelyTuloste(const TRyhTulostePyynto& Pyynto);
  // The period and period-system manager of the school, modally.
  virtual void RyhmittelyJaksoEditori(TCustomForm* Omistaja, TVakriKoulu* Koulu);
  // The levelling window's course-tray report of its checked trays.
  virtual void TasoitusTarjotinTuloste(TCustomForm* Kutsuja, TVakriKoulu* Koulu, const TSafeTList* Tarjottimet);
  // A list grid's selected rows as the grid shows them ("Tulosta valitut...").
  virtual void TulostaPerustiedot(TCustomRyhCtrl* Ctrl);
  // The placement window's printouts: whether the kind has its report, and
  // printing it.
  virtual bool SijoitteluTulosteOn(TSijTuloste Laji);
  virtual void SijoitteluTuloste(const TSijTulostePyynto& Pyynto);
  // The lunch-shift window's student counts of its slot for all classes:
  // whether it is there, and printing it.
  virtual bool RuokavuorotTulosteOn();
  virtual void RuokavuorotTuloste(TCustomForm* Kutsuja, TVakriKoulu* Koulu, TJakso* Jakso, TSijGridTunti* Tunti);
  // The base-data window's printouts by the report class's name; nullptr
  // for a class that is not there.
  virtual bool PerusTulosteOn(const QString& Luokka);
  virtual TPerusTuloste* LuoPerusTuloste(const QString& Luokka);
  // The course-selection window's printouts and its group division window.
  virtual void ValinnatTuloste(TValForm* Ikkuna);
  virtual void OppValinnatTuloste(TValForm* Ikkuna);
  virtual void OppTarjotinTuloste(TValForm* Ikkuna);
  virtual void LkTarjotinRyhmatTuloste(TValForm* Ikkuna);
  virtual void JaaRyhmiin(TValForm* Ikkuna, TKurssi* Kurssi, TRyhma* Ryhma);
  // The mass-operation chooser's list of placements (the base-data bar
  // panel); nullptr without one.
  virtual TValitsePalkitLista* LuoValitsePalkitLista(TComponent* Owner);

  // ==== the registry transfers (vakri/exchange) =============================
  // The base-data window's transfers and their availability; Kept is the
  // window's field that keeps a window made on first use.
  virtual bool PerusTietoSiirtoOn(TPerusTietoSiirto Siirto);
  virtual void SiirraZuzoderuzid(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept);
  virtual void SiirraVanhastaVakrista(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept);
  // The CSV files of a grid's type; Valitut: the selected objects as int32
  // object indices.
  virtual void HaeCsvTiedostosta(TForm* Form, TVakriKoulu* Koulu, int Tyyppi);
  virtual void TeeCsvTiedosto(TForm* Form, TVakriKoulu* Koulu, int Tyyppi, const QByteArray& Valitut);
  virtual void SiirraTyomaaratSelkarseen(TForm* Form, TVakriKoulu* Koulu, TSafeTList* Opettajat, TForm*& Kept);
  // The statistics window of the base-data window's printouts menu.
  virtual void AvaaTilastointi(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept);
  // The students' and groups' panels' transfers.
  virtual void PaivitaAjat(const TOppSiirto& Siirto);
  virtual void PoistaValintoja(const TOppSiirto& Siirto);
  virtual void ArvKirjat(const TRyhmaSiirto& Siirto);
  virtual void PoistaRyhmienValintoja(const TRyhmaSiirto& Siirto);
  // The course panel's fetch: the registry's course choices added to those
  // of Kurssit (the selected courses), with the transfer options
  // "Aineet kurssien sijaan" and "Ensi vuoden valinnat".
  virtual TKurssiValinnatTulos LisaaKurssiValinnatRekisterista(TVakriKoulu* Koulu, TSafeTList* Kurssit, bool Aineet,
                                                               bool EnsiVuosi);
  // The registry import window's search editor (the registry's search-line
  // builder in search mode for Kanta, as a dialog centred over Keskelle):
  // whether it is there, and editing Haku (true on OK). Without it the
  // window's search buttons stay hidden.
  virtual bool ZuzoderuzidHakuOn();
  virtual bool MuokkaaZuzoderuzidHakua(TKanta* Kanta, const QString& Otsikko, TZuzoderuzidHakuMuokkaus& Haku,
                                       TCustomForm* Keskelle);
  // The registry's grade model (registry/grades) that the assessment-book
  // and choice transfers read: the grade scale, a study-record locator in a
  // storage mode, a student's curriculum over the study-record card, and
  // the course cache's type (OppKortti 0: without a performance) and scope
  // of a course. Without the grade model nullptr, 0 or nothing.
  virtual TCustomArvoSanat* PkArvoSanat();
  virtual std::unique_ptr<TCustomSuoritusHelper> PkSuoritusHelper(TGradebookSuorKantaMode Mode);
  virtual std::unique_ptr<TCustomOpsi> PkOpsi(int32_t OppKortti);
  virtual int32_t PkKurssiTyyppi(int32_t Kurssi, int32_t OppKortti);
  virtual void PkKurssinLaajuus(int32_t Kurssi, int32_t OppKortti, TCustomSuoritus& Suoritus);

  // ==== the file administration (vakri/files) ===============================
  // The take-backup action, the hosting window owning its questions.
  virtual bool VarmuuskopioOn();
  virtual void OtaVarmuuskopio(TForm* Omistaja, TVakriKoulu* Koulu);

  // ==== the main screen (mainscreen) ========================================
  // The main screen answers the methods below (help, file switch, the
  // registry's dialogs and windows).
  virtual bool PaaRuutuOn();
  // The switch-file dialog (Ctrl+K): hosting window, school.
  virtual void KysyVaihdaTyojarjestys(TForm* Ikkuna, TVakriKoulu* Koulu);
  // Moves the open windows to Koulu's timetable with the period, object and
  // chain to show there.
  virtual void VaihdaKoulu(TForm* Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, TVakriBaseClass* Olio, TObject* Ketju);
  // Moving to a version switches every timetabling window to it.
  virtual void SiirryVersioon(TForm* Ikkuna, TVakriKoulu* Koulu, bool Kysy);
  // The overlaps of the published version's placements with the other public
  // files, printed after a publication (title, explanation).
  virtual void TulostaJulkaisunPaallekkaisyydet(TCustomForm* Kutsuja, TVakriKoulu* Koulu, const QString& Otsikko,
                                                const QString& Selite);
  // The backup reminder the copy dialog runs.
  virtual void KopioVarmuuskopioTarkistus(int Moodi, TCustomForm* Omistaja);
  // The version dialog of the client and the timetabling server, the help
  // pages and whether the help menu shows.
  virtual void NaytaVersiotiedot(TForm* Ikkuna);
  virtual void OpenHelpPage(TForm* Ikkuna);
  virtual void OpenHelpVideos();
  virtual void OpenCommunityPage();
  virtual bool HelpExtrasEnabled();
  // The registry's search-line dialog: the column chooser's registry-query
  // columns (false on cancel), and the views' registry filter (a one-line
  // question without the registry's dialog).
  virtual bool KysySarakeHakurivi(TKanta* Kanta, QString& HakuRivi, const QString& Otsikko, TCustomForm* Keskelle);
  virtual bool KysyHakurivi(TKanta* Kanta, const QString& Otsikko, const QString& Haku, TVakriHakuDialogiTulos& Tulos);
  // Opens cards of a register in the register window: the card numbers
  // (joined by ","), their search line and its readable form.
  virtual void AvaaSelkarsessa(TKanta* Kanta, const QString& Korttinumerot, const QString& Haku,
                               const QString& HakuTeksti);

 protected:
  TVakriPalvelut() = default;
};

// The installed services; the defaults above while none are.
TVakriPalvelut& VakriPalvelut();
using TVakriPalvelutScope = TPalvelutScope<TVakriPalvelut>;
