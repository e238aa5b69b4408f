#include "mainscreen/PaaRuudunPalvelut.h"

#include <QString>
#include <algorithm>
#include <type_traits>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "mainscreen/HelpUtils.h"
#include "mainscreen/SarakeHakuKysely.h"
#include "mainscreen/ShowUsers.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "mainscreen/VakriVaihto.h"
#include "mainscreen/VersioInfo.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/gradescreens/ArvSyottoPalvelut.h"
#include "registry/gradescreens/SanaForm.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "print/TulostusArkistoSave.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusPalvelut.h"
#include "print/errorlog.h"
#include "registry/register/KurssiOverride.h"
#include "registry/register/MiniRekNakymat.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/reporteditor/TulEdit.h"
#include "registry/reporteditor/TulEditPaneeli.h"
#include "registry/reporteditor/TulostusArkistoView.h"
#include "registry/reporteditor/TulostusTauluSelkarEditori.h"
#include "registry/rights/OikeusIkkunat.h"
#include "registry/summaries/YhtVetoIkkunat.h"
#include "registry/rights/OikeusPohja.h"
#include "registry/search/RekRuutuUtils.h"
#include "registry/search/hakuform.h"
#include "registry/summaries/ArvYhtVeto.h"
#include "registry/summaries/Jakaumat.h"
#include "registry/summaries/csvtilastointi.h"
#include "registry/summaries/listatul.h"
#include "registry/summaries/oppSpecialTulosteet.h"
#include "registry/summaries/optiofrm.h"
#include "registry/summaries/opttuntilaskenta.h"
#include "session/SessioPalvelut.h"
#include "vakri/reports/VakriPrint.h"

// The session's needs: its message lists as the print engine's printout,
// its questions in the program's question dialog.
class TPaaRuudunSessioPalvelut final : public TTulostettavaViestiLista {
 public:
  bool KysyKyllaEi(const QString& Teksti, const QString& Otsikko) override {
    return AskYesNo(Teksti, Otsikko) >= 0;
  }
};

// The print engine's needs: the timetabling reports' queries, the archive,
// the preview and the register windows of the main screen.
class TPaaRuudunTulostusPalvelut final : public TVakriTulostusPalvelut {
 public:
  explicit TPaaRuudunTulostusPalvelut(const TPalvelujenAsennus& Juuri) : FJuuri(Juuri) {}

  std::unique_ptr<TTulostusArkistoTallentajaRajapinta> LuoArkistoTallentaja(TTulostusTauluSelkar& Tuloste,
                                                                            TEsikatseluForm& Esikatselu) override {
    return LuoTulostusArkistoTallentaja(Tuloste, Esikatselu);
  }
  void AvaaKortitRekisteriin(const QString& KantaNimi, const QString& Kortit) override {
    if (TIsoPaaruutu* p = FJuuri.PaaRuutu()) p->AvaaRekisteri(nullptr, KantaNimi, QString(), Kortit.toLatin1(), 1);
  }
  bool EsikatseleViestiLista(TTulostusTaulu& Taulu) override {
    NaytaEsikatselu(Taulu);
    return true;
  }
  bool TulostaMerkitErikseen() override {
    const TIsoPaaruutu* p = FJuuri.PaaRuutu();
    return p && p->Settings().PrintSeparateChars;
  }

 private:
  const TPalvelujenAsennus& FJuuri;
};

// The timetabling windows' needs of the main screen: the file switch, the
// backup reminder, the version dialog and help, the registry's search-line
// dialog and the register window; the windows' own answers beneath.
class TPaaRuudunVakriPalvelut final : public TVakriIkkunaPalvelut {
 public:
  explicit TPaaRuudunVakriPalvelut(const TPalvelujenAsennus& Juuri) : FJuuri(Juuri) {}

  bool PaaRuutuOn() override { return true; }
  void KysyVaihdaTyojarjestys(TForm* Ikkuna, TVakriKoulu* Koulu) override { ::KysyVaihdaTyojarjestys(Ikkuna, Koulu); }
  void VaihdaKoulu(TForm* Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, TVakriBaseClass* Olio, TObject* Ketju) override {
    SiirryTyojarjestykseen(Ikkuna, Koulu, Jakso, Olio, Ketju, true);
  }
  void SiirryVersioon(TForm* Ikkuna, TVakriKoulu* Koulu, bool Kysy) override {
    SiirryTyojarjestykseen(Ikkuna, Koulu, nullptr, nullptr, nullptr, Kysy);
  }
  void KopioVarmuuskopioTarkistus(int Moodi, TCustomForm* Omistaja) override {
    if (TIsoPaaruutu* p = FJuuri.PaaRuutu()) p->CheckVakriBackups(Moodi, Omistaja);
  }
  void NaytaVersiotiedot(TForm*) override { ::NaytaVersiotiedot(TVersioInfot{viVakri}); }
  void OpenHelpPage(TForm* Ikkuna) override { THelpUtils::OpenHelpPage(Ikkuna); }
  void OpenHelpVideos() override { THelpUtils::OpenHelpVideos(); }
  void OpenCommunityPage() override { THelpUtils::OpenCommunityPage(); }
  bool HelpExtrasEnabled() override { return ::HelpExtrasEnabled(); }
  bool KysySarakeHakurivi(TKanta* Kanta, QString& HakuRivi, const QString& Otsikko, TCustomForm* Keskelle) override {
    return KysySarakeHakuriviDialogilla(Kanta, HakuRivi, Otsikko, Keskelle);
  }
  bool KysyHakurivi(TKanta* Kanta, const QString& Otsikko, const QString& Haku,
                    TVakriHakuDialogiTulos& Tulos) override {
    return KysyRajausHakuriviDialogilla(Kanta, Otsikko, Haku, Tulos);
  }
  bool ZuzoderuzidHakuOn() override { return true; }
  TCustomArvoSanat* PkArvoSanat() override {
    TOhjelmanCachet* c = OhjelmanCachet();
    return c ? c->Arvosanat() : nullptr;
  }
  std::unique_ptr<TCustomSuoritusHelper> PkSuoritusHelper(TGradebookSuorKantaMode Mode) override {
    TClientKannat* kannat = ClientKannat();
    if (!kannat) return nullptr;
    return std::make_unique<TSuoritusHelper>(Mode, kannat);
  }
  std::unique_ptr<TCustomOpsi> PkOpsi(int32_t OppKortti) override {
    TKanta* suor = TOpsi::OhjelmanKanta(TKnownKanta::OppSuor);
    if (!suor || OppKortti <= 0) return nullptr;
    auto opsi = std::make_unique<TOpsi>(suor->RekKorttiCreate());
    try {
      if (!opsi->SetKorttiNum(OppKortti)) return nullptr;
    } catch (const Exception&) {
      return nullptr;
    }
    return opsi;
  }
  int32_t PkKurssiTyyppi(int32_t Kurssi, int32_t OppKortti) override {
    TOhjelmanCachet* c = OhjelmanCachet();
    TClientKurssiCacheBase* k = c ? c->KurssiCache() : nullptr;
    if (!k) return 0;
    std::unique_ptr<TCustomOpsi> opsi = OppKortti > 0 ? PkOpsi(OppKortti) : nullptr;
    TCustomSuoritus* s = opsi && opsi->GetSuoritus(Kurssi) ? opsi->OpsiSuoritus() : nullptr;
    return k->KurssiTyyppi(Kurssi, s, opsi.get());
  }
  void PkKurssinLaajuus(int32_t Kurssi, int32_t OppKortti, TCustomSuoritus& Suoritus) override {
    TOhjelmanCachet* c = OhjelmanCachet();
    TClientKurssiCacheBase* k = c ? c->KurssiCache() : nullptr;
    if (!k) return;
    std::unique_ptr<TCustomOpsi> opsi = PkOpsi(OppKortti);
    Suoritus.SetOpareita(k->KurssiOv(Kurssi, &Suoritus, opsi.get(), false));
    Suoritus.SetOpisteita(k->KurssiOp(Kurssi, &Suoritus, opsi.get(), false));
    Suoritus.SetTKIPist(k->KurssiTKI(Kurssi, &Suoritus, opsi.get(), false));
    Suoritus.SetTuntimaara(k->KurssiTuntimaara(Kurssi, &Suoritus, opsi.get(), false));
  }
  bool MuokkaaZuzoderuzidHakua(TKanta* Kanta, const QString& Otsikko, TZuzoderuzidHakuMuokkaus& Haku,
                               TCustomForm* Keskelle) override {
    return MuokkaaZuzoderuzidHakuaDialogilla(Kanta, Otsikko, Haku, Keskelle);
  }
  // The cards open as a search of the window, which shows them also to a
  // user who may not search the register.
  void AvaaSelkarsessa(TKanta* Kanta, const QString&, const QString& Haku, const QString& HakuTeksti) override {
    TIsoPaaruutu* p = FJuuri.PaaRuutu();
    if (!p || !Kanta || Haku.isEmpty()) return;
    p->AvaaRekisteri(nullptr, Kanta->Nimi(), Kanta->RekisteriNimi(),
                     TRekRuutuUtils::GetAvattavatHakuBuffer(Haku, HakuTeksti, Kanta->Aakkostus(0), amAlaHaeArkistosta),
                     2);
  }

 private:
  const TPalvelujenAsennus& FJuuri;
};

// The register window's print archive: the printouts of the chosen cards.
static bool AvaaTulostusArkisto(const TRekAliIkkuna& Pyynto) {
  if (Pyynto.Luokka != QLatin1String("TTulostusArkistoViewer")) return false;
  TTulostusArkistoViewer arkisto;
  arkisto.SetKantaNimi(Pyynto.Kanta);
  arkisto.SetAakkostus(Pyynto.HakuRivi);
  arkisto.SetKorttiLista(RawToIntArray(Pyynto.Data));
  arkisto.CreateForm();
  arkisto.HaeArkisto();
  arkisto.Show();
  return true;
}

// A window of the modules above that a register window keeps answers for
// itself: its unsaved-change question, or the rights applied again; true
// without one.
template <class T>
bool PidetynIkkunanTapahtuma(TRekRuutu& Rekisteri, TRekAliTapahtuma Tapahtuma) {
  T* ikkuna = Rekisteri.Form() ? Rekisteri.Form()->PidettyIkkuna<T>() : nullptr;
  if (!ikkuna) return true;
  if (Tapahtuma == TRekAliTapahtuma::Sulkeminen) return ikkuna->CheckMuutosTallennus();
  if (Tapahtuma == TRekAliTapahtuma::KentatMuuttuivat) {
    // The report editor's definition panel keeps a search dialog of its own.
    if constexpr (std::is_same_v<T, TTulEditRuutu>)
      if (TTulEditPaneeli* paneeli = ikkuna->MaarPaneeli(); paneeli && paneeli->HakuRuutu())
        paneeli->HakuRuutu()->SetForceHaeKentat(true);
    return true;
  }
  ikkuna->EnabloiOikeudet(Rekisteri.Form());
  return true;
}

// The register windows' needs: a second window of a register.
class TPaaRuudunRekRuutuPalvelut final : public TRekRuutuPalvelut {
 public:
  explicit TPaaRuudunRekRuutuPalvelut(const TPalvelujenAsennus& Juuri) : FJuuri(Juuri) {}

  void AvaaRekisteri(const QString& Nimi, const QString& Otsikko, const QByteArray& Avattavat,
                     uint8_t Avaaja) override {
    if (TIsoPaaruutu* p = FJuuri.PaaRuutu()) p->AvaaRekisteri(nullptr, Nimi, Otsikko, Avattavat, Avaaja);
  }
  int32_t TulostaMiniKortti(TCustomMiniRekRuutu* Ruutu) override { return TulostaMiniRekTuloste(Ruutu); }
  int32_t TulostaTuloste(TCustomRekRuutu* RekRuutu, int32_t Numero) override {
    return std::max(0, TulostaRekisterinTuloste(RekRuutu, Numero));
  }
  void NaytaKayttajaluettelo(TCustomForm* Ikkuna) override { NaytaKayttajat(Ikkuna); }
  void NaytaVersiotiedot(TCustomForm*) override { ::NaytaVersiotiedot({viSelkar}); }
  void AvaaOhje(int32_t Tag, TCustomForm* Ikkuna) override {
    if (Tag == 1) THelpUtils::OpenHelpPage(Ikkuna);
    if (Tag == 2) THelpUtils::OpenHelpVideos(Ikkuna);
    if (Tag == 3) THelpUtils::OpenCommunityPage(Ikkuna);
  }
  void PaivitaMessageBarQueue() override {
    if (TIsoPaaruutu* p = FJuuri.PaaRuutu()) p->PaivitaMessageBarQueue();
  }
  void PaivitaIkkunaLuettelo() override {
    if (TIsoPaaruutu* p = FJuuri.PaaRuutu()) p->PaivitaIkkunaLuettelo();
  }
  TPasswdPohja* LuoPasswdPohja(TCustomRekRuutu* Ikkuna) override { return new TOikeusPohja(Ikkuna); }
  bool AvaaAliIkkuna(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto) override {
    return AvaaOikeusAliIkkuna(Rekisteri, Pyynto) || AvaaTulostusArkisto(Pyynto) ||
           AvaaLuetteloTulostus(Rekisteri, Pyynto) || AvaaJakaumaIkkuna(Rekisteri, Pyynto) ||
           AvaaYhtVetoAliIkkuna(Rekisteri, Pyynto) || AvaaTulostusEditori(Rekisteri, Pyynto) ||
           AvaaTuntiLaskenta(Rekisteri, Pyynto) || AvaaErikoisTuloste(Rekisteri, Pyynto) ||
           AvaaCSVTilasto(Rekisteri, Pyynto);
  }
  bool KysyJakso(const QString& Otsikko, const QString& KehysOtsikko, uint8_t Nakyvat, QString& Alku, QString& Loppu,
                 TCustomForm* Omistaja) override {
    return KysyJaksoOptioFormilla(Otsikko, KehysOtsikko, Nakyvat, Alku, Loppu, Omistaja);
  }
  // The report editor first, then the list-report window; a refused close
  // asks no further.
  bool AliIkkunaTapahtuma(TRekRuutu& Rekisteri, TRekAliTapahtuma Tapahtuma) override {
    return PidetynIkkunanTapahtuma<TTulEditRuutu>(Rekisteri, Tapahtuma) &&
           PidetynIkkunanTapahtuma<TLuetteloTul>(Rekisteri, Tapahtuma) && JakaumaTapahtuma(Rekisteri, Tapahtuma) &&
           OikeusAliIkkunaTapahtuma(Rekisteri, Tapahtuma);
  }

 private:
  const TPalvelujenAsennus& FJuuri;
};

// The dialogs' needs: the registry's search-line builders and the grade
// model's editor, and for that editor the course register and the
// course-override window.
class TPaaRuudunHakuruutuPalvelut final : public THakuruutuPalvelut {
 public:
  explicit TPaaRuudunHakuruutuPalvelut(const TPalvelujenAsennus& Juuri) : FJuuri(Juuri) {}

  void AvaaRekisteri(const QString& KantaNimi, const QString& Kortit) override {
    TClientKannat* kannat = ClientKannat();
    TKanta* kanta = kannat ? kannat->FindRekByName(KantaNimi) : nullptr;
    TIsoPaaruutu* p = FJuuri.PaaRuutu();
    if (p && kanta) p->AvaaRekisteri(nullptr, kanta->Nimi(), kanta->RekisteriNimi(), Kortit.toLatin1(), 1);
  }
  int MuokkaaKurssinOverride(TCustomOpsi* Opsi, int32_t Kurssi, const QString& Otsikko,
                             std::unique_ptr<TRekKortti>& Kortti, TRekKortti* Omat,
                             TCustomForm* Omistaja, const QByteArray& OpsiOrig, TCustomForm* RekIkkuna) override {
    TKurssiOverrideRuutu ikkuna(QStringLiteral("Kurssit"), Otsikko);
    ikkuna.SetOpsi(dynamic_cast<TOpsi*>(Opsi));
    ikkuna.SetOpsiOrigKortti(OpsiOrig);
    if (TRekKortti* merkitty = Omat ? Omat : Kortti.get()) ikkuna.SetOppMuutokset(merkitty->Kentat());
    ikkuna.SetOverrideKortti(std::move(Kortti));
    ikkuna.SetIndex(Kurssi);
    if (Omat && Omat->Empty()) ikkuna.DisableClear();
    // Registered with the register window while the view is open.
    struct TRekisterointi {
      TCustomRekRuutu* Rek;
      TCustomForm* Form;
      ~TRekisterointi() {
        if (Rek && Form) Rek->RemovePopupForm(Form);
      }
    } rekisterointi{dynamic_cast<TCustomRekRuutu*>(RekIkkuna ? RekIkkuna : Omistaja), ikkuna.MiniForm()};
    if (rekisterointi.Rek && rekisterointi.Form) rekisterointi.Rek->AddPopupForm(rekisterointi.Form);
    ikkuna.ShowForm(Omistaja);
    Kortti = ikkuna.TakeOverrideKortti();
    return ikkuna.ModalResult();
  }

 private:
  const TPalvelujenAsennus& FJuuri;
};

// The grading screens' needs: the linked card view and the printout.
class TPaaRuudunArvSyottoPalvelut final : public TArvSyottoPalvelut {
 public:
  void NaytaLinkkiKortti(TLinkkiKorttiNakyma& N) override {
    TOppMiniRekRuutu nakyma(N.RekNimi, N.Caption, QString::number(N.KorttiNro), N.Tyyppi);
    // Registered with the register window while the view exists.
    struct TRekisterointi {
      TCustomRekRuutu* Rek;
      TCustomForm* Form;
      ~TRekisterointi() {
        if (Rek && Form) Rek->RemovePopupForm(Form);
      }
    } rekisterointi{dynamic_cast<TCustomRekRuutu*>(N.Owner), nakyma.MiniForm()};
    if (rekisterointi.Rek && rekisterointi.Form) rekisterointi.Rek->AddPopupForm(rekisterointi.Form);
    if (!N.SalliPoisto || N.KorttiNro <= 0) nakyma.DisabloiPoistaBtn();
    N.Avattu = nakyma.Index() != 0;
    if (N.Avattu) {
      nakyma.SetOpsi(N.Opsi);
      nakyma.SetOppilas(N.Oppilas);
      nakyma.SetKurssi(N.Kurssi);
      if (N.Tyyppi == 4) nakyma.SetTyyppi(N.SuorTyyppi);
      nakyma.ShowForm(N.Owner);
    }
    N.ModalResult = nakyma.ModalResult();
    N.Index = nakyma.Index();
    N.Kentat.clear();
    for (int32_t k : N.Luettavat) N.Kentat[k] = nakyma.GetFieldData(k);
  }
  int32_t TulostaKorteille(TCustomForm* Omistaja, const QString& KantaNimi, const QByteArray& Kortit,
                           int32_t OverrideKurssi, bool NaytaLuettelot) override {
    TClientKannat* kannat = ClientKannat();
    TKanta* kanta = kannat ? kannat->FindRekByName(KantaNimi) : nullptr;
    if (!kanta) return 0;
    return std::max(
        0, TulostaKorttienTuloste(dynamic_cast<TForm*>(Omistaja), kanta, Kortit, OverrideKurssi, NaytaLuettelot));
  }
  void NaytaKurssinYhteenveto(TCustomForm* RekRuutu, TKurssiYhteenveto Laji, int32_t OpsiNum,
                              int32_t KurssiNum) override {
    static const char* const luokat[] = {"TArvYhtVeto", "TValintaYhtVeto", "TPoissaYhtVeto", "TTilastointi"};
    std::unique_ptr<TCustomYhtVeto> y(LuoYhtVeto(nullptr, QString::fromLatin1(luokat[static_cast<int>(Laji)])));
    if (!y) return;
    y->SetRekRuutu(dynamic_cast<TCustomRekRuutu*>(RekRuutu));
    y->SetTyyppi(ytKurssit);
    y->SetOpsiNum(OpsiNum);
    y->SetKurssiNum(KurssiNum);
    y->ShowForm();
  }
  void RekisteroiIkkuna(TCustomForm* Isanta, TCustomForm* Ikkuna, bool Lisaa) override {
    auto* rek = dynamic_cast<TCustomRekRuutu*>(Isanta);
    if (!rek || !Ikkuna) return;
    if (Lisaa)
      rek->AddPopupForm(Ikkuna);
    else
      rek->RemovePopupForm(Ikkuna);
  }
};

// Each layer's implementation, then its installation: the scopes end first.
struct TPalvelujenAsennus::TToteutukset {
  explicit TToteutukset(const TPalvelujenAsennus& Juuri)
      : Tulostus(Juuri), Vakri(Juuri), RekRuutu(Juuri), Hakuruutu(Juuri) {}

  TPaaRuudunSessioPalvelut Sessio;
  TPaaRuudunTulostusPalvelut Tulostus;
  TPaaRuudunVakriPalvelut Vakri;
  TPaaRuudunRekRuutuPalvelut RekRuutu;
  TPaaRuudunArvSyottoPalvelut ArvSyotto;
  // The card editor's memo fields use the grading screens' phrase bank.
  TJaettuLausePankki LausePankki;
  // The pick-one dialogs' search button opens the search-line builder.
  TPaaRuudunHakuruutuPalvelut Hakuruutu;

  TSessioPalvelutScope SessioScope{Sessio};
  TTulostusPalvelutScope TulostusScope{Tulostus};
  TVakriPalvelutScope VakriScope{Vakri};
  TRekRuutuPalvelutScope RekRuutuScope{RekRuutu};
  TArvSyottoPalvelutScope ArvSyottoScope{ArvSyotto};
  TLausePankkiPalvelutScope LausePankkiScope{LausePankki};
  TPickCodePalvelutAsennus HakuruutuAsennus{&Hakuruutu};
};

TPalvelujenAsennus::TPalvelujenAsennus() : FToteutukset(std::make_unique<TToteutukset>(*this)) {}

TPalvelujenAsennus::~TPalvelujenAsennus() = default;
