// The timetabling windows' services as the windows of every window folder
// answer them: how the windows are made and opened, the lesson editor, the
// entity grids' windows and dialogs, the grouping window's routines and
// printouts. The main screen derives its own from this and installs it.
#pragma once

#include <memory>

#include "vakri/views/VakriPalvelut.h"

// Implements the TVakriPalvelut interface, so code that holds only the interface can open windows,
// start edits and print through virtual calls without including the window classes. Many of the
// opening calls take the caller's own form pointer by reference, which lets the window's address
// travel back through the argument instead of a return value. Several printouts and data transfers
// are split in two: a bool query ending in On, and a separate call that does the work. The one
// data member declared here is FVarit, the colour table behind Varit.
class TVakriIkkunaPalvelut : public TVakriPalvelut {
 public:
  // Made inline, and the colour table only when first asked for: the
  // services are installed before the login window, which paints no
  // timetable, and this folder's code stays unread until then.
  TVakriIkkunaPalvelut() = default;
  // Defined out of line, so the deletion of FVarit's table is compiled where the destructor's body
  // is and not in each file that includes this header.
  ~TVakriIkkunaPalvelut() override;
  // Hands out a reference, so a caller has no null to test and takes no ownership. The reference
  // must not be kept longer than this services object, since FVarit goes with it.
  TVakriVaritTaulu& Varit() override;

  TVakriPaaForm* LuoIkkuna(TVakriWindows Laji) override;
  TVakriWindows IkkunanLaji(const TCustomForm* Form) override;
  TMiniForm* LuoMini() override;
  TForm* EtsiMini() override;
  // Ikkuna is a reference to the caller's pointer: a literal nullptr cannot be passed, and the
  // variable must be of type TForm* exactly, because a pointer to a derived form does not bind to
  // TForm*&.
  void AvaaSijoittelu(TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, TVakriBaseClass* Olio, TObject* Palkki,
                      bool Korvaa) override;
  void AvaaRyhmittely(TForm*& Ikkuna, TVakriKoulu* Koulu, TVakriBaseClass* Jakso, TVakriBaseClass* Olio,
                      TObject* Palkki, bool Korvaa) override;
  void AvaaPerustiedot(TForm*& Ikkuna, TVakriKoulu* Koulu, bool Korvaa) override;
  void AvaaValinnat(TForm*& Ikkuna, TVakriKoulu* Koulu, bool Korvaa) override;
  void AvaaMini(TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, bool Korvaa) override;
  void AvaaPienois(TVakriKoulu* Koulu, const TOpenPienoisJarj& Alku) override;
  TVariTiedotLista* LuoVariTiedot(TComponent* Owner, TVariListaLaji Laji) override;
  TTuntikaavioKaavio* LuoTuntikaavio() override;
  TRyhSarake* LuoRyhmittelySarake(int Nro) override;
  TCustomRyhCtrl* LuoApuValintaCtrl(TCustomRyhCtrl* Owner, TRyhMoodi Moodi, TVakriBaseClass* Olio) override;
  // Valitsin is a non-const reference, so the caller's own object is worked on and may be changed
  // by the call; nothing is returned.
  void NaytaSarakeValitsin(TSarakeValitsin& Valitsin) override;

  bool EditoriAuki() override;
  void AvaaEditori(TRyhCtrl* Ctrl, TSafeTList* Oliot, TJakso* Jakso, TObject* Kohde) override;
  void AvaaPalkkiEditori(TVakriKoulu* Koulu, TSafeTList* Palkit, TCustomRyhCtrl* Ctrl, uint32_t AktiivinenIdx,
                         TJakso* Jakso, TObject* JarjKohde) override;
  // Returns a plain TObject*, so a caller has to find out the actual class before using it as
  // anything more specific.
  TObject* EditorinJarjKohde() override;
  void EditoriJaksoVaihtui(TVakriKoulu* Koulu, TSafeTList* Palkit, TCustomRyhCtrl* Ctrl, TJakso* Jakso,
                           TObject* Olio) override;
  TSafeTList* EditorinEditoitavat(TObject* Ctrl) override;
  void AvaaToistetutSijoitukset(TForm*& Ikkuna, TVakriKoulu* Koulu, TPalkki* Palkki, const QByteArray& Params) override;
  void AvaaKaikkiPalkit(TForm*& Ikkuna, TVakriKoulu* Koulu, TPalkki* Palkki, const QByteArray& Params) override;
  TToistokaavaKysely* LuoToistokaavaKysely(TForm* Omistaja) override;

  void AvaaRyhmanPalkit(TForm*& Ikkuna, TVakriKoulu* Koulu, TRyhma* Ryhma, bool Nayta) override;
  void AvaaOppilasLasnaolot(TForm*& Ikkuna, TVakriKoulu* Koulu, TRyhma* Ryhma, TObject* Oppilas, bool Nayta) override;
  // Unlike the neighbouring calls that open windows, this one has no form reference to fill and
  // answers with an int.
  int AvaaRyhmaOppLasnaolot(TVakriKoulu* Koulu, TRyhma* Ryhma, TObject* Oppilas) override;
  void AvaaOpettajanTALajit(TForm*& Ikkuna, TVakriKoulu* Koulu, TObject* Olio, bool Nayta) override;
  void LisaaMuutaTyotaOpettajille(TForm*& Ikkuna, TVakriKoulu* Koulu, TSafeTList* Valitut) override;
  void LisaaMuutaTyota(TForm*& Ikkuna, TVakriKoulu* Koulu, TSafeTList* Valitut, TJakso* Jakso) override;
  bool AvaaLaskutunnisteDialogi(TVakriKoulu* Koulu, TSafeTList* Oliot, uint8_t Osat) override;
  // Hae is called with an object and a part mask or number in the same uint8_t type as Osat, and
  // gives the text for it; an empty std::function would throw std::bad_function_call when invoked.
  // Muutetut belongs to the caller and carries pairs of such a uint8_t and its text, beside the
  // bool result.
  bool KysyLaskutunnisteet(TVakriKoulu* Koulu, TSafeTList* Oliot, uint8_t Osat,
                           const std::function<QString(TObject* Olio, uint8_t Osat)>& Hae,
                           std::vector<std::pair<uint8_t, QString>>& Muutetut) override;
  TJaksoJarj* UusiArvKerratJJarj(TVakriKoulu* Koulu, TForm* Omistaja) override;
  // Two things can come back by reference besides the bool: the dialog pointer in Dialogi and
  // whatever is written into Pyynto, which is therefore not const.
  bool ValitseJakso(TComponent* Owner, TForm*& Dialogi, TJaksoValintaPyynto& Pyynto) override;
  TJaksoKalenteriNakyma* LuoJaksoKalenteri(TComponent* Owner) override;
  // The chosen TJakso comes back as the return value here, where ValitseJakso has a bool and a
  // request object instead.
  TJakso* ValitseSiirtoJakso(TComponent* Owner, TForm*& Dialogi, TVakriKoulu* Koulu, TVakriBaseClass* Naytettava,
                             const QByteArray& ValitutBuf, TSijGrid* Grid, TJakso* Nykyinen, TJaksoJarj* JaksoJarj,
                             bool NaytaNollaJakso) override;
  // Sivu is a TWinControl here, but in the three calls after this one it is a TForm, the type this
  // call returns. Passing the control given here to those three does not compile without a cast.
  TForm* LuoJaksoSivu(TWinControl* Sivu, TForm* Owner, TVakriKoulu* Koulu) override;
  void JaksoSivuAktivoitu(TForm* Sivu) override;
  void TallennaJaksoSivu(TForm* Sivu) override;
  TCustomPerusTietoEdit* JaksoSivunLista(TForm* Sivu) override;

  int YhdistaRyhmat(TVakriKoulu* Koulu, TPalkki* Palkki1, TPalkki* Palkki2, bool Kysy, bool Varmista) override;
  bool IrrotaTunteja(TVakriKoulu* Koulu, TSafeTList* Palkit, TJakso* Jakso, TJaksoJarj* JaksoJarj,
                     const TKestoMoodi& KestoMoodi) override;
  bool MuutaRyhmanKesto(TVakriKoulu* Koulu, TSafeTList* Palkit, TJakso* Jakso, TJaksoJarj* JaksoJarj,
                        const TKestoMoodi& KestoMoodi) override;
  bool PoistaJaksottamattomat(TVakriKoulu* Koulu, TSafeTList* Palkit) override;
  void NaytaPalkkienOpiskelijat(TVakriKoulu* Koulu, TSafeTList* Palkit) override;

  void RyhmittelyTuloste(const TRyhTulostePyynto& Pyynto) override;
  void RyhmittelyJaksoEditori(TCustomForm* Omistaja, TVakriKoulu* Koulu) override;
  void TasoitusTarjotinTuloste(TCustomForm* Kutsuja, TVakriKoulu* Koulu, const TSafeTList* Tarjottimet) override;
  void TulostaPerustiedot(TCustomRyhCtrl* Ctrl) override;
  // SijoitteluTuloste returns nothing, so a caller that must know beforehand whether a kind of
  // printout exists asks here, with the kind alone and no request filled in.
  bool SijoitteluTulosteOn(TSijTuloste Laji) override;
  void SijoitteluTuloste(const TSijTulostePyynto& Pyynto) override;
  void TulostaJulkaisunPaallekkaisyydet(TCustomForm* Kutsuja, TVakriKoulu* Koulu, const QString& Otsikko,
                                        const QString& Selite) override;
  bool RuokavuorotTulosteOn() override;
  void RuokavuorotTuloste(TCustomForm* Kutsuja, TVakriKoulu* Koulu, TJakso* Jakso, TSijGridTunti* Tunti) override;
  TValitsePalkitLista* LuoValitsePalkitLista(TComponent* Owner) override;
  // The report is chosen by class name as text, so a misspelt name is not caught by the compiler;
  // it shows only in the answer at run time.
  bool PerusTulosteOn(const QString& Luokka) override;
  // Returns a raw pointer, while LuoPerustietoTuloste in this folder returns a unique_ptr; an
  // owner passed from one to the other has to be released explicitly.
  TPerusTuloste* LuoPerusTuloste(const QString& Luokka) override;
  void ValinnatTuloste(TValForm* Ikkuna) override;
  void OppValinnatTuloste(TValForm* Ikkuna) override;
  void OppTarjotinTuloste(TValForm* Ikkuna) override;
  void LkTarjotinRyhmatTuloste(TValForm* Ikkuna) override;
  void JaaRyhmiin(TValForm* Ikkuna, TKurssi* Kurssi, TRyhma* Ryhma) override;

  bool PerusTietoSiirtoOn(TPerusTietoSiirto Siirto) override;
  void SiirraZuzoderuzid(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept) override;
  void SiirraTyomaaratSelkarseen(TForm* Form, TVakriKoulu* Koulu, TSafeTList* Opettajat, TForm*& Kept) override;
  void AvaaTilastointi(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept) override;
  // CSV files and the older program's database.
  void SiirraVanhastaVakrista(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept) override;
  void HaeCsvTiedostosta(TForm* Form, TVakriKoulu* Koulu, int Tyyppi) override;
  // Valitut is a byte array and not an object list, so the selection must already be packed by the
  // caller.
  void TeeCsvTiedosto(TForm* Form, TVakriKoulu* Koulu, int Tyyppi, const QByteArray& Valitut) override;
  void PaivitaAjat(const TOppSiirto& Siirto) override;
  void PoistaValintoja(const TOppSiirto& Siirto) override;
  void ArvKirjat(const TRyhmaSiirto& Siirto) override;
  void PoistaRyhmienValintoja(const TRyhmaSiirto& Siirto) override;
  TKurssiValinnatTulos LisaaKurssiValinnatRekisterista(TVakriKoulu* Koulu, TSafeTList* Kurssit, bool Aineet,
                                                       bool EnsiVuosi) override;

  bool VarmuuskopioOn() override;
  void OtaVarmuuskopio(TForm* Omistaja, TVakriKoulu* Koulu) override;
 private:
  // Empty after the defaulted constructor; the unique_ptr makes this object the table's sole owner
  // and also keeps the services from being copied.
  std::unique_ptr<TVakriVaritTaulu> FVarit;
};
