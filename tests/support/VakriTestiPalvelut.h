// The timetabling windows' services for a test: the answers of a program
// without the upper window folders (TVakriPalvelut's), each replaceable by a
// function the test sets. A fixture holds one and
// installs it through TVakriPalvelutScope, which puts the previous services
// back when it ends.
#pragma once

#include <functional>

#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/placement/VakriValitsePalkitDlg.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriVarit.h"

namespace testsupport {

// Makes one replaceable service: a public std::function named On plus the service name, and an
// override that calls it when set. An empty function falls through to the base class; the
// qualified call there bypasses virtual dispatch, without which the override would call itself
// forever. Parametrit serves both as the function's signature and as the method's parameter list,
// and Argumentit repeats the names in the same order. Both keep their parentheses, which also
// protect their commas from the preprocessor. With (bool, PaaRuutuOn, (), ()) the result is
// OnPaaRuutuOn, a std::function<bool()>, and bool PaaRuutuOn() override.
#define SELKAR_TESTIPALVELU(Tulos, Nimi, Parametrit, Argumentit)                        \
  std::function<Tulos Parametrit> On##Nimi;                                             \
  Tulos Nimi Parametrit override {                                                      \
    if (On##Nimi) return On##Nimi Argumentit;                                           \
    return TVakriPalvelut::Nimi Argumentit;                                       \
  }

// The functions start empty, so a new object answers as its base class does, apart from Varit. A
// function set by a test stays in force until it is replaced or set to nullptr, and what it
// captures by reference must live as long as it can be called. The functions are independent:
// replacing SijoitteluTulosteOn does not change what SijoitteluTuloste does. Because the macro
// writes override, a signature that no longer matches the base class stops the build instead of
// quietly leaving a service unreplaced.
class TVakriTestiPalvelut : public TVakriPalvelut {
 public:
  // A colour table of its own, at the defaults.
  TVakriVaritTaulu Taulu;
  // Has no function to set; a test changes Taulu itself. The reference handed out is to this
  // object's member, so it must not be kept beyond the object's life.
  TVakriVaritTaulu& Varit() override { return Taulu; }

  SELKAR_TESTIPALVELU(void, AvaaSijoittelu,
                      (TForm * &I, TVakriKoulu * K, TJakso * J, TVakriBaseClass * O, TObject * P, bool Korvaa),
                      (I, K, J, O, P, Korvaa))
  SELKAR_TESTIPALVELU(void, AvaaRyhmittely,
                      (TForm * &I, TVakriKoulu * K, TVakriBaseClass * J, TVakriBaseClass * O, TObject * P,
                       bool Korvaa),
                      (I, K, J, O, P, Korvaa))
  SELKAR_TESTIPALVELU(TVariTiedotLista*, LuoVariTiedot, (TComponent * O, TVariListaLaji L), (O, L))
  SELKAR_TESTIPALVELU(void, NaytaSarakeValitsin, (TSarakeValitsin & V), (V))
  SELKAR_TESTIPALVELU(TCustomRyhCtrl*, LuoApuValintaCtrl, (TCustomRyhCtrl * O, TRyhMoodi M, TVakriBaseClass * Olio),
                      (O, M, Olio))
  SELKAR_TESTIPALVELU(TSafeTList*, EditorinEditoitavat, (TObject * Ctrl), (Ctrl))
  SELKAR_TESTIPALVELU(void, AvaaPalkkiEditori,
                      (TVakriKoulu * K, TSafeTList* L, TCustomRyhCtrl* C, uint32_t A, TJakso* J, TObject* Kohde),
                      (K, L, C, A, J, Kohde))
  SELKAR_TESTIPALVELU(void, AvaaToistetutSijoitukset, (TForm * &I, TVakriKoulu * K, TPalkki * P, const QByteArray& B),
                      (I, K, P, B))
  SELKAR_TESTIPALVELU(void, AvaaKaikkiPalkit, (TForm * &I, TVakriKoulu * K, TPalkki * P, const QByteArray& B),
                      (I, K, P, B))
  std::function<std::unique_ptr<TToistokaavaKysely>(TForm*)> OnLuoToistokaavaKysely;
  // Written out because the test's function returns a unique_ptr while the service returns a raw
  // pointer. release() gives up ownership to the caller; without it the object would be destroyed
  // on return and the caller would hold a dangling pointer. A function that returns an empty
  // unique_ptr makes the service return nullptr.
  TToistokaavaKysely* LuoToistokaavaKysely(TForm* O) override {
    return OnLuoToistokaavaKysely ? OnLuoToistokaavaKysely(O).release() : TVakriPalvelut::LuoToistokaavaKysely(O);
  }
  SELKAR_TESTIPALVELU(void, AvaaRyhmanPalkit, (TForm * &I, TVakriKoulu * K, TRyhma * R, bool N), (I, K, R, N))
  SELKAR_TESTIPALVELU(void, AvaaOppilasLasnaolot, (TForm * &I, TVakriKoulu * K, TRyhma * R, TObject * O, bool N),
                      (I, K, R, O, N))
  SELKAR_TESTIPALVELU(void, AvaaOpettajanTALajit, (TForm * &I, TVakriKoulu * K, TObject * O, bool N), (I, K, O, N))
  SELKAR_TESTIPALVELU(void, LisaaMuutaTyotaOpettajille, (TForm * &I, TVakriKoulu * K, TSafeTList * V), (I, K, V))
  SELKAR_TESTIPALVELU(void, LisaaMuutaTyota, (TForm * &I, TVakriKoulu * K, TSafeTList * V, TJakso * J), (I, K, V, J))
  SELKAR_TESTIPALVELU(TJaksoJarj*, UusiArvKerratJJarj, (TVakriKoulu * K, TForm * O), (K, O))
  SELKAR_TESTIPALVELU(bool, ValitseJakso, (TComponent * O, TForm * &D, TJaksoValintaPyynto & P), (O, D, P))
  SELKAR_TESTIPALVELU(void, NaytaPalkkienOpiskelijat, (TVakriKoulu * K, TSafeTList * L), (K, L))
  SELKAR_TESTIPALVELU(int, YhdistaRyhmat, (TVakriKoulu * K, TPalkki * P1, TPalkki * P2, bool Kysy, bool Varmista),
                      (K, P1, P2, Kysy, Varmista))
  SELKAR_TESTIPALVELU(bool, IrrotaTunteja,
                      (TVakriKoulu * K, TSafeTList * L, TJakso * J, TJaksoJarj * JJ, const TKestoMoodi& M),
                      (K, L, J, JJ, M))
  SELKAR_TESTIPALVELU(bool, MuutaRyhmanKesto,
                      (TVakriKoulu * K, TSafeTList * L, TJakso * J, TJaksoJarj * JJ, const TKestoMoodi& M),
                      (K, L, J, JJ, M))
  SELKAR_TESTIPALVELU(bool, PoistaJaksottamattomat, (TVakriKoulu * K, TSafeTList * L), (K, L))
  SELKAR_TESTIPALVELU(bool, SijoitteluTulosteOn, (TSijTuloste L), (L))
  SELKAR_TESTIPALVELU(void, SijoitteluTuloste, (const TSijTulostePyynto& P), (P))
  SELKAR_TESTIPALVELU(bool, RuokavuorotTulosteOn, (), ())
  SELKAR_TESTIPALVELU(void, RuokavuorotTuloste, (TCustomForm * O, TVakriKoulu * K, TJakso * J, TSijGridTunti * T),
                      (O, K, J, T))
  std::function<std::unique_ptr<TValitsePalkitLista>(TComponent*)> OnLuoValitsePalkitLista;
  // Hands over ownership in the same way as LuoToistokaavaKysely: the test's function gives up the
  // list it made, and the caller receives it as a raw pointer.
  TValitsePalkitLista* LuoValitsePalkitLista(TComponent* O) override {
    return OnLuoValitsePalkitLista ? OnLuoValitsePalkitLista(O).release() : TVakriPalvelut::LuoValitsePalkitLista(O);
  }
  // Of the services from here on, those with a result need a function that returns one on every
  // path. In KysyHakurivi the bool and T are separate answers: T is a plain reference, so the
  // function has to fill it itself, and returning true alone leaves it as the caller passed it.
  // Parameters taken as const references can be read during the call; a test that wants to look at
  // them afterwards should copy what it needs.
  SELKAR_TESTIPALVELU(void, KopioVarmuuskopioTarkistus, (int M, TCustomForm* O), (M, O))
  SELKAR_TESTIPALVELU(void, RyhmittelyTuloste, (const TRyhTulostePyynto& P), (P))
  SELKAR_TESTIPALVELU(void, RyhmittelyJaksoEditori, (TCustomForm * O, TVakriKoulu * K), (O, K))
  SELKAR_TESTIPALVELU(void, VaihdaKoulu, (TForm * I, TVakriKoulu * K, TJakso * J, TVakriBaseClass * O, TObject * Ketju),
                      (I, K, J, O, Ketju))
  SELKAR_TESTIPALVELU(bool, KysyHakurivi,
                      (TKanta * K, const QString& Otsikko, const QString& Haku, TVakriHakuDialogiTulos& T),
                      (K, Otsikko, Haku, T))
  SELKAR_TESTIPALVELU(void, AvaaSelkarsessa,
                      (TKanta * K, const QString& Nrot, const QString& Haku, const QString& Teksti),
                      (K, Nrot, Haku, Teksti))
  SELKAR_TESTIPALVELU(bool, PaaRuutuOn, (), ())
  SELKAR_TESTIPALVELU(void, PaivitaAjat, (const TOppSiirto& S), (S))
  SELKAR_TESTIPALVELU(void, PoistaValintoja, (const TOppSiirto& S), (S))
  SELKAR_TESTIPALVELU(void, ArvKirjat, (const TRyhmaSiirto& S), (S))
  SELKAR_TESTIPALVELU(void, PoistaRyhmienValintoja, (const TRyhmaSiirto& S), (S))
  SELKAR_TESTIPALVELU(void, ValinnatTuloste, (TValForm * F), (F))
  SELKAR_TESTIPALVELU(void, OppValinnatTuloste, (TValForm * F), (F))
  SELKAR_TESTIPALVELU(void, OppTarjotinTuloste, (TValForm * F), (F))
  SELKAR_TESTIPALVELU(void, LkTarjotinRyhmatTuloste, (TValForm * F), (F))
  SELKAR_TESTIPALVELU(void, JaaRyhmiin, (TValForm * F, TKurssi* K, TRyhma* R), (F, K, R))
  SELKAR_TESTIPALVELU(void, SiirryVersioon, (TForm * I, TVakriKoulu* K, bool Kysy), (I, K, Kysy))
  SELKAR_TESTIPALVELU(void, TulostaJulkaisunPaallekkaisyydet,
                      (TCustomForm * F, TVakriKoulu* K, const QString& Otsikko, const QString& Selite),
                      (F, K, Otsikko, Selite))
};

#undef SELKAR_TESTIPALVELU

}  // namespace testsupport
