/*
 * Gives each service of the timetabling windows a default answer, so that callers can go through
 * VakriPalvelut() without asking whether an implementation is installed. That function picks the
 * installed object or a shared fallback that overrides nothing. Most defaults do nothing or return
 * nullptr, false, 0 or an empty result, which callers must be ready for. A few do more: the colour
 * table, the lesson chart, the period for moved placements and the registry filter question have
 * working answers.
 */
#include "vakri/views/VakriPalvelut.h"

#include "record/arvbase.h"

#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

// The base class has a protected constructor, so a derived class is needed to make an object of
// it. It compiles empty only while no service is pure virtual; a new service needs a default body
// in this file.
class TEiVakriPalveluja final : public TVakriPalvelut {};
// One object serves all callers, which works because neither it nor the base class has data
// members.
TEiVakriPalveluja EiPalveluja;

}  // namespace

TVakriPalvelut::~TVakriPalvelut() = default;

// The colours of a program without services.
TVakriVaritTaulu& TVakriPalvelut::Varit() {
  // Made on first use and kept until the program ends. Implementations that do not override
  // Varit() share this one table, so a colour written through the reference is seen by later
  // readers.
  static TVakriVaritTaulu taulu;
  return taulu;
}

// The installed object is looked up at each call, so services installed later take effect at once.
// Ask again instead of keeping the reference, which would go on pointing to the earlier object.
TVakriPalvelut& VakriPalvelut() {
  TVakriPalvelut* p = TAsennetutPalvelut<TVakriPalvelut>::Nykyiset();
  return p ? *p : EiPalveluja;
}

// ---- the windows

TVakriPaaForm* TVakriPalvelut::LuoIkkuna(TVakriWindows) { return nullptr; }
// The form is not looked at, so a null form gets the same answer.
TVakriWindows TVakriPalvelut::IkkunanLaji(const TCustomForm*) { return kwTyhja; }
TMiniForm* TVakriPalvelut::LuoMini() { return nullptr; }
TForm* TVakriPalvelut::EtsiMini() { return nullptr; }
// The window reference in this and the next four methods is left as it was, even with Korvaa true,
// so a caller must not take a non-null pointer as proof that a new window opened.
void TVakriPalvelut::AvaaSijoittelu(TForm*&, TVakriKoulu*, TJakso*, TVakriBaseClass*, TObject*, bool) {}
void TVakriPalvelut::AvaaRyhmittely(TForm*&, TVakriKoulu*, TVakriBaseClass*, TVakriBaseClass*, TObject*, bool) {}
void TVakriPalvelut::AvaaPerustiedot(TForm*&, TVakriKoulu*, bool) {}
void TVakriPalvelut::AvaaValinnat(TForm*&, TVakriKoulu*, bool) {}
void TVakriPalvelut::AvaaMini(TForm*&, TVakriKoulu*, TJakso*, bool) {}
// Alku is not called, so its work of choosing the form, period and bar does not take place.
void TVakriPalvelut::AvaaPienois(TVakriKoulu*, const TOpenPienoisJarj&) {}
TVariTiedotLista* TVakriPalvelut::LuoVariTiedot(TComponent*, TVariListaLaji) { return nullptr; }
// Unlike the other factories here it returns a real object, a new one at each call. It is made
// with a null owner, so the receiver has to see to its lifetime.
TTuntikaavioKaavio* TVakriPalvelut::LuoTuntikaavio() { return new TTuntikaavioKaavio(nullptr); }
TRyhSarake* TVakriPalvelut::LuoRyhmittelySarake(int) { return nullptr; }
TCustomRyhCtrl* TVakriPalvelut::LuoApuValintaCtrl(TCustomRyhCtrl*, TRyhMoodi, TVakriBaseClass*) { return nullptr; }
// Valitsin comes back unchanged; its Ok starts as false, which the caller reads as a cancelled
// dialog.
void TVakriPalvelut::NaytaSarakeValitsin(TSarakeValitsin&) {}

// ---- the lesson editor

bool TVakriPalvelut::EditoriAuki() { return false; }
void TVakriPalvelut::AvaaEditori(TRyhCtrl*, TSafeTList*, TJakso*, TObject*) {}
void TVakriPalvelut::AvaaPalkkiEditori(TVakriKoulu*, TSafeTList*, TCustomRyhCtrl*, uint32_t, TJakso*, TObject*) {}
TObject* TVakriPalvelut::EditorinJarjKohde() { return nullptr; }
void TVakriPalvelut::EditoriJaksoVaihtui(TVakriKoulu*, TSafeTList*, TCustomRyhCtrl*, TJakso*, TObject*) {}
// With nullptr there is no list for the caller to free.
TSafeTList* TVakriPalvelut::EditorinEditoitavat(TObject*) { return nullptr; }
void TVakriPalvelut::AvaaToistetutSijoitukset(TForm*&, TVakriKoulu*, TPalkki*, const QByteArray&) {}
void TVakriPalvelut::AvaaKaikkiPalkit(TForm*&, TVakriKoulu*, TPalkki*, const QByteArray&) {}
TToistokaavaKysely* TVakriPalvelut::LuoToistokaavaKysely(TForm*) { return nullptr; }

// ---- the entity grids' windows and dialogs

void TVakriPalvelut::AvaaRyhmanPalkit(TForm*&, TVakriKoulu*, TRyhma*, bool) {}
void TVakriPalvelut::AvaaOppilasLasnaolot(TForm*&, TVakriKoulu*, TRyhma*, TObject*, bool) {}
int TVakriPalvelut::AvaaRyhmaOppLasnaolot(TVakriKoulu*, TRyhma*, TObject*) { return 0; }
void TVakriPalvelut::AvaaOpettajanTALajit(TForm*&, TVakriKoulu*, TObject*, bool) {}
void TVakriPalvelut::LisaaMuutaTyotaOpettajille(TForm*&, TVakriKoulu*, TSafeTList*) {}
void TVakriPalvelut::LisaaMuutaTyota(TForm*&, TVakriKoulu*, TSafeTList*, TJakso*) {}
bool TVakriPalvelut::AvaaLaskutunnisteDialogi(TVakriKoulu*, TSafeTList*, uint8_t) { return false; }
// Hae is not called and the vector of changes is not cleared, so the return value must be tested
// before the vector is read.
bool TVakriPalvelut::KysyLaskutunnisteet(TVakriKoulu*, TSafeTList*, uint8_t,
                                         const std::function<QString(TObject*, uint8_t)>&,
                                         std::vector<std::pair<uint8_t, QString>>&) {
  return false;
}
TJaksoJarj* TVakriPalvelut::UusiArvKerratJJarj(TVakriKoulu*, TForm*) { return nullptr; }
// No dialog is made into the reference, and the request keeps the values it came with.
bool TVakriPalvelut::ValitseJakso(TComponent*, TForm*&, TJaksoValintaPyynto&) { return false; }
TJaksoKalenteriNakyma* TVakriPalvelut::LuoJaksoKalenteri(TComponent*) { return nullptr; }
// Returning the current period is the answer for a cancel. A nullptr here would mean the no-period
// row, and the caller would take it as a chosen target.
TJakso* TVakriPalvelut::ValitseSiirtoJakso(TComponent*, TForm*&, TVakriKoulu*, TVakriBaseClass*, const QByteArray&,
                                           TSijGrid*, TJakso* Nykyinen, TJaksoJarj*, bool) {
  return Nykyinen;
}
TForm* TVakriPalvelut::LuoJaksoSivu(TWinControl*, TForm*, TVakriKoulu*) { return nullptr; }
void TVakriPalvelut::JaksoSivuAktivoitu(TForm*) {}
void TVakriPalvelut::TallennaJaksoSivu(TForm*) {}
TCustomPerusTietoEdit* TVakriPalvelut::JaksoSivunLista(TForm*) { return nullptr; }

// ---- the grouping window's routines

int TVakriPalvelut::YhdistaRyhmat(TVakriKoulu*, TPalkki*, TPalkki*, bool, bool) { return 0; }
// False from this and the next two routines tells the caller that no bars were changed.
bool TVakriPalvelut::IrrotaTunteja(TVakriKoulu*, TSafeTList*, TJakso*, TJaksoJarj*, const TKestoMoodi&) { return false; }
bool TVakriPalvelut::MuutaRyhmanKesto(TVakriKoulu*, TSafeTList*, TJakso*, TJaksoJarj*, const TKestoMoodi&) {
  return false;
}
bool TVakriPalvelut::PoistaJaksottamattomat(TVakriKoulu*, TSafeTList*) { return false; }
void TVakriPalvelut::NaytaPalkkienOpiskelijat(TVakriKoulu*, TSafeTList*) {}

// ---- the printouts

void TVakriPalvelut::RyhmittelyTuloste(const TRyhTulostePyynto&) {}
void TVakriPalvelut::RyhmittelyJaksoEditori(TCustomForm*, TVakriKoulu*) {}
void TVakriPalvelut::TasoitusTarjotinTuloste(TCustomForm*, TVakriKoulu*, const TSafeTList*) {}
void TVakriPalvelut::TulostaPerustiedot(TCustomRyhCtrl*) {}
// This query and SijoitteluTuloste belong together: an implementation that overrides only the
// query would offer a printout that then does nothing. The lunch-shift and base-data pairs below
// follow the same pattern.
bool TVakriPalvelut::SijoitteluTulosteOn(TSijTuloste) { return false; }
void TVakriPalvelut::SijoitteluTuloste(const TSijTulostePyynto&) {}
bool TVakriPalvelut::RuokavuorotTulosteOn() { return false; }
void TVakriPalvelut::RuokavuorotTuloste(TCustomForm*, TVakriKoulu*, TJakso*, TSijGridTunti*) {}
bool TVakriPalvelut::PerusTulosteOn(const QString&) { return false; }
TPerusTuloste* TVakriPalvelut::LuoPerusTuloste(const QString&) { return nullptr; }
void TVakriPalvelut::ValinnatTuloste(TValForm*) {}
void TVakriPalvelut::OppValinnatTuloste(TValForm*) {}
void TVakriPalvelut::OppTarjotinTuloste(TValForm*) {}
void TVakriPalvelut::LkTarjotinRyhmatTuloste(TValForm*) {}
void TVakriPalvelut::JaaRyhmiin(TValForm*, TKurssi*, TRyhma*) {}
TValitsePalkitLista* TVakriPalvelut::LuoValitsePalkitLista(TComponent*) { return nullptr; }

// ---- the registry transfers

bool TVakriPalvelut::PerusTietoSiirtoOn(TPerusTietoSiirto) { return false; }
// Kept is not assigned, so a window field that was null stays null after the call.
void TVakriPalvelut::SiirraZuzoderuzid(TForm*, TVakriKoulu*, TForm*&) {}
bool TVakriPalvelut::ZuzoderuzidHakuOn() { return false; }
TCustomArvoSanat* TVakriPalvelut::PkArvoSanat() { return nullptr; }
std::unique_ptr<TCustomSuoritusHelper> TVakriPalvelut::PkSuoritusHelper(TGradebookSuorKantaMode) { return nullptr; }
std::unique_ptr<TCustomOpsi> TVakriPalvelut::PkOpsi(int32_t) { return nullptr; }
int32_t TVakriPalvelut::PkKurssiTyyppi(int32_t, int32_t) { return 0; }
// The record is not written to, so its scope stays what the caller had set before the call.
void TVakriPalvelut::PkKurssinLaajuus(int32_t, int32_t, TCustomSuoritus&) {}
// The search, its archive mode and its filters stay as given, and false reads as a cancel.
bool TVakriPalvelut::MuokkaaZuzoderuzidHakua(TKanta*, const QString&, TZuzoderuzidHakuMuokkaus&, TCustomForm*) {
  return false;
}
void TVakriPalvelut::SiirraVanhastaVakrista(TForm*, TVakriKoulu*, TForm*&) {}
void TVakriPalvelut::HaeCsvTiedostosta(TForm*, TVakriKoulu*, int) {}
void TVakriPalvelut::TeeCsvTiedosto(TForm*, TVakriKoulu*, int, const QByteArray&) {}
void TVakriPalvelut::SiirraTyomaaratSelkarseen(TForm*, TVakriKoulu*, TSafeTList*, TForm*&) {}
void TVakriPalvelut::AvaaTilastointi(TForm*, TVakriKoulu*, TForm*&) {}
void TVakriPalvelut::PaivitaAjat(const TOppSiirto&) {}
void TVakriPalvelut::PoistaValintoja(const TOppSiirto&) {}
void TVakriPalvelut::ArvKirjat(const TRyhmaSiirto&) {}
void TVakriPalvelut::PoistaRyhmienValintoja(const TRyhmaSiirto&) {}
// The empty braces give 0 courses, 0 choices and no refused captions, so a result message built
// from them reports neither additions nor refusals.
TKurssiValinnatTulos TVakriPalvelut::LisaaKurssiValinnatRekisterista(TVakriKoulu*, TSafeTList*, bool, bool) {
  return {};
}

// ---- the file administration

bool TVakriPalvelut::VarmuuskopioOn() { return false; }
void TVakriPalvelut::OtaVarmuuskopio(TForm*, TVakriKoulu*) {}

// ---- the main screen

bool TVakriPalvelut::PaaRuutuOn() { return false; }
void TVakriPalvelut::KysyVaihdaTyojarjestys(TForm*, TVakriKoulu*) {}
void TVakriPalvelut::VaihdaKoulu(TForm*, TVakriKoulu*, TJakso*, TVakriBaseClass*, TObject*) {}
void TVakriPalvelut::SiirryVersioon(TForm*, TVakriKoulu*, bool) {}
void TVakriPalvelut::TulostaJulkaisunPaallekkaisyydet(TCustomForm*, TVakriKoulu*, const QString&, const QString&) {}
void TVakriPalvelut::KopioVarmuuskopioTarkistus(int, TCustomForm*) {}
void TVakriPalvelut::NaytaVersiotiedot(TForm*) {}
void TVakriPalvelut::OpenHelpPage(TForm*) {}
void TVakriPalvelut::OpenHelpVideos() {}
void TVakriPalvelut::OpenCommunityPage() {}
bool TVakriPalvelut::HelpExtrasEnabled() { return false; }
// Answers as if cancelled and leaves HakuRivi alone, whereas KysyHakurivi below still asks its
// question.
bool TVakriPalvelut::KysySarakeHakurivi(TKanta*, QString&, const QString&, TCustomForm*) { return false; }
// The views can ask for the search line themselves, so the work goes to KysyHakuriviRivina, whose
// return value and Tulos reach the caller unaltered.
bool TVakriPalvelut::KysyHakurivi(TKanta* Kanta, const QString& Otsikko, const QString& Haku,
                                  TVakriHakuDialogiTulos& Tulos) {
  return KysyHakuriviRivina(Kanta, Otsikko, Haku, Tulos);
}
void TVakriPalvelut::AvaaSelkarsessa(TKanta*, const QString&, const QString&, const QString&) {}
