// Commands of the student register on students' records and transfers:
// other records, deletions through the study-record panel, the lesson-mark
// table, records on cloning, year classes from and to the national
// study-record service, the KOSKI and eHOKS transfers, the send queues and
// the step-wise RAKETTI-VIRTA transfer into an XML file.
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/Juppari.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/askoptionsfrm.h"
#include "platform/CodePages.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StringList.h"
#include "print/errorlog.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "registry/grades/ArvKirjaSiirtoFrm.h"
#include "registry/grades/CliArv.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/register/OpiskelijaJoukko.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/search/ValKurssi.h"
#include "session/CliTalk.h"
#include "session/ConnectionVariables.h"
#include "session/KoskiSimulointi.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

class TEsto {
 public:
  explicit TEsto(THenkEdit* Edit) : FEdit(Edit), FVanha(Edit && Edit->EstaVapautus()) {
    if (FEdit) FEdit->SetEstaVapautus(true);
  }
  ~TEsto() {
    if (FEdit) FEdit->SetEstaVapautus(FVanha);
  }

 private:
  THenkEdit* FEdit;
  bool FVanha;
};

const QString Tiedonsiirto() { return LocText(4515, QStringLiteral("Tiedonsiirto")); }

void EiSiirrettavaa() {
  ShowMessageBox(LocText(4467, QStringLiteral("Ei siirrettävää")), Tiedonsiirto(), MB_OK | MB_ICONINFORMATION);
}

// Pairs of 16-bit-length texts, one pair a row.
std::vector<std::pair<QString, QString>> Parit(const QByteArray& Data) {
  std::vector<std::pair<QString, QString>> rivit;
  qsizetype i = 0;
  auto teksti = [&](QString& Ulos) {
    if (i + 2 > Data.size()) return false;
    const int n = static_cast<uint8_t>(Data[i]) | (static_cast<uint8_t>(Data[i + 1]) << 8);
    if (i + 2 + n > Data.size()) return false;
    Ulos = RawToStr(Data.mid(i + 2, n));
    i += 2 + n;
    return true;
  };
  for (;;) {
    QString a, b;
    if (!teksti(a) || !teksti(b)) break;
    rivit.emplace_back(a, b);
  }
  return rivit;
}

void NaytaParit(const QString& Otsikko, const QString& Sarake1, const QString& Sarake2, const QByteArray& Data) {
  TMessageList lista;
  lista.SetMainHeader(Otsikko);
  lista.Set2Headers(Sarake1, Sarake2);
  for (const auto& [a, b] : Parit(Data)) lista.Error2(a, b);
  lista.Nayta();
}

// A 32-bit-length-prefixed piece taken from the front of Data.
bool OtaPala(QByteArray& Data, QByteArray& Pala) {
  if (Data.size() < 4) return false;
  const int32_t n = RawToInt(Data.left(4));
  if (n < 0 || 4 + static_cast<qsizetype>(n) > Data.size()) return false;
  Pala = Data.mid(4, n);
  Data.remove(0, 4 + n);
  return true;
}

QString TekstinaUtf8Tai1252(const QByteArray& Data) {
  if (IsWellFormedUtf8(Data.constData(), Data.size())) return QString::fromUtf8(Data);
  return CodePageToUnicode(CP_WINDOWS1252, Data);
}

// The title in the user-interface language.
QString& Kielella(TKieliVersiot& K) {
  switch (ThreadLangId) {
    case 2:
      return K.Sv;
    case 3:
      return K.En;
    default:
      return K.Fi;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Year-class parameters kept for the whole run

TKoskiSimulointiParams& TOppRekRuutu::PuuttuvatParametrit() {
  static TKoskiSimulointiParams Parametrit;
  return Parametrit;
}

QStringList TOppRekRuutu::TarkistaVuosiluokka(const TKoskiSimulointiParams& P, TDateTime Tanaan) {
  QStringList virheet;
  if (P.Grade < 1 || P.Grade > 9)
    virheet << LocText(31537, QStringLiteral("Uuden vuosiluokan luokka-aste tulee olla väliltä 1-9."));
  auto lukuvuosi = [](TDateTime Pvm) {
    int y = 0, m = 0, d = 0;
    DecodeDate(Pvm, y, m, d);
    return m < 8 ? y - 1 : y;
  };
  if (lukuvuosi(P.StartsAt) > lukuvuosi(Tanaan))
    virheet << LocText(31538, QStringLiteral("Uutta vuosiluokkaa ei ole sallittua luoda tulevalle lukuvuodelle."));
  return virheet;
}

// ---------------------------------------------------------------------------
// National transfers through a work thread

void TOppRekRuutu::KansallinenSiirto(const TOpiskelijaJoukko& Joukko,
                                     const std::function<std::unique_ptr<TCustomSelkarRequest>(const TIntegerArray&, bool)>& Pyynto,
                                     const QString& Otsikko) {
  // The card stays while the dialog and the transfer are up.
  TEsto esto(FHenkEdit);
  const bool testi = ServerFacts().SrvTestiKanta;
  TIntegerArray opiskelijat;
  bool tuotanto = false;
  {
    std::unique_ptr<TAskOptionFrm> dlg = LuoOpiskelijaJoukkoDialogi(Joukko, FForm, testi);
    if (dlg->ShowModal() != mrOk || dlg->Result() < 0) return;
    opiskelijat = ValitutOpiskelijat(*dlg, Joukko, FForm, testi, tuotanto);
  }
  if (opiskelijat.empty()) {
    EiSiirrettavaa();
    return;
  }
  AjaTyoSaikeessa(Pyynto(opiskelijat, tuotanto), Tiedonsiirto(), [this, Otsikko](TCustomSelkarRequest& r) {
    if (auto* k = dynamic_cast<TCustomKoskiSiirtoRequest*>(&r))
      NaytaSiirronYhteenveto(Otsikko, k->Summary(), k->Errors());
    else if (auto* e = dynamic_cast<TEhoksSiirtoRequest*>(&r))
      NaytaSiirronYhteenveto(Otsikko, e->Summary(), e->Errors());
  });
}

void TOppRekRuutu::KoskiSiirtoClick(TObject*) {
  if (!FForm || !FForm->Tallenna()) return;
  TOpiskelijaJoukko j;
  j.HakuRivi = QStringLiteral("K1=%B0% AND (K171^K16=%B1%)");
  KansallinenSiirto(
      j, [](const TIntegerArray& O, bool T) { return std::make_unique<TKoskiSiirtoRequest>(O, T); },
      LocText(12161, QStringLiteral("KOSKI-siirron yhteenveto")));
}

void TOppRekRuutu::EhoksSiirtoClick(TObject*) {
  if (!FForm || !FForm->Tallenna()) return;
  TOpiskelijaJoukko j;
  j.Ehoks = true;
  j.HakuRivi = QStringLiteral("K1=%B0% AND (K171^K19=%B1%)");
  KansallinenSiirto(
      j, [](const TIntegerArray& O, bool T) { return std::make_unique<TEhoksSiirtoRequest>(O, T); },
      LocText(12738, QStringLiteral("EHOKS-siirron yhteenveto")));
}

void TOppRekRuutu::VuosiluokatKoskestaClick(TObject*) {
  if (!FForm || !FForm->Tallenna()) return;
  TOpiskelijaJoukko j;
  j.Lukeminen = true;
  j.HakuRivi = QStringLiteral("K1=%B0% AND (K171^K16=%B1%) AND ((N2235=3) OR (K8^N2235=3) OR (K15[1]^N2235=3))");
  KansallinenSiirto(
      j, [](const TIntegerArray& O, bool T) { return std::make_unique<TYearClassSiirtoRequest>(O, T); },
      LocText(31372, QStringLiteral("Perusopetuksen vuosiluokkien siirron yhteenveto")));
}

void TOppRekRuutu::PuuttuvatVuosiluokatClick(TObject*) {
  TEsto esto(FHenkEdit);
  const bool testi = ServerFacts().SrvTestiKanta;
  TOpiskelijaJoukko j;
  j.Lukeminen = true;
  j.LajinPerusteella = false;
  j.Otsikko = LocText(31508, QStringLiteral("Puuttuvien vuosiluokkien tallennus"));
  TKoskiSimulointiParams& p = PuuttuvatParametrit();
  auto pvm = [](TDateTime d) { return d > 0 ? FormatDateTime(QStringLiteral("dd.mm.yyyy"), d) : QString(); };
  QStringList oletukset = {pvm(p.StartsAt), p.Grade > 0 ? QString::number(p.Grade) : QString(), p.ClassIdentifier,
                           pvm(p.Confirmation.ConfirmedAt), p.Confirmation.Person.FullName,
                           Kielella(p.Confirmation.Person.Tittle)};
  for (;;) {
    if (!FForm || !FForm->Tallenna()) return;
    TIntegerArray opiskelijat;
    bool tuotanto = false;
    QStringList vastaukset;
    {
      std::unique_ptr<TAskOptionFrm> dlg = LuoOpiskelijaJoukkoDialogi(j, FForm, testi);
      dlg->SetEditListCaption(LocText(31510, QStringLiteral("Puuttuvan vuosiluokan perustiedot")));
      dlg->AddEditListItem(LocText(31511, QStringLiteral("Lukuvuosi alkaa")), 4, true, oletukset[0]);
      dlg->AddEditListItem(LocText(124, QStringLiteral("Luokka-aste")), 1, true, oletukset[1]);
      dlg->AddEditListItem(LocText(6404, QStringLiteral("Ryhmä/Luokka")), 0, true, oletukset[2]);
      dlg->AddEditListItem(LocText(31512, QStringLiteral("Vahvistuspäivä")), 4, true, oletukset[3]);
      dlg->AddEditListItem(LocText(31513, QStringLiteral("Vahvistajan nimi")), 0, true, oletukset[4]);
      dlg->AddEditListItem(LocText(31514, QStringLiteral("Vahvistajan titteli")), 0, true, oletukset[5]);
      const int tulos = dlg->ShowModal();
      if (Application->Terminated()) {
        dlg.release();
        return;
      }
      if (tulos != mrOk) return;
      // Without a choice of students the parameters still go on: the
      // dialog then sends nothing.
      if (dlg->Result() >= 0) opiskelijat = ValitutOpiskelijat(*dlg, j, FForm, testi, tuotanto);
      else tuotanto = dlg->SecondaryResult() == 0 && !testi;
      vastaukset = dlg->EditResults();
    }
    while (vastaukset.size() < 6) vastaukset << QString();
    oletukset = vastaukset;
    p.Clear();
    TDateTime alku = 0, vahvistus = 0;
    bool ok = TryStrToDate(vastaukset[0].trimmed(), alku) && TryStrToDate(vastaukset[3].trimmed(), vahvistus);
    if (ok) {
      p.StartsAt = alku;
      bool luku = false;
      p.Grade = vastaukset[1].trimmed().toInt(&luku);
      if (!luku) p.Grade = 0;
      p.ClassIdentifier = vastaukset[2];
      p.Confirmation.ConfirmedAt = vahvistus;
      p.Confirmation.Person.FullName = vastaukset[4];
      Kielella(p.Confirmation.Person.Tittle) = vastaukset[5];
    } else {
      ShowMessageBox(LocText(2323, QStringLiteral("Virheelliset parametrit")), Tiedonsiirto(), MB_OK | MB_ICONWARNING);
      return;
    }
    const QStringList virheet = TarkistaVuosiluokka(p, Date());
    if (!virheet.isEmpty()) {
      ShowMessageBox(virheet.join(QStringLiteral("\r\n\r\n")), Tiedonsiirto(), MB_OK | MB_ICONWARNING);
      continue;
    }
    if (opiskelijat.empty()) {
      EiSiirrettavaa();
      return;
    }
    AjaTyoSaikeessa(std::make_unique<TKoskiSimulointiRequest>(opiskelijat, p, tuotanto), Tiedonsiirto(),
                    [this](TCustomSelkarRequest& r) {
                      auto& k = static_cast<TKoskiSimulointiRequest&>(r);
                      NaytaSiirronYhteenveto(
                          LocText(31515, QStringLiteral("Puuttuvien vuosiluokkien tallennuksen yhteenveto")), k.Summary(),
                          k.Errors());
                    });
    return;
  }
}

void TOppRekRuutu::PoistaLahetysjonostaClick(TObject*) {
  if (!FForm || FForm->Valitut().empty()) return;
  const int32_t tyyppi = FAvaaja == 8 ? 2 : 1;
  const bool valmis = AjaTyoSaikeessa(std::make_unique<TRemoveFromSendQueueRequest>(FForm->Valitut(), tyyppi),
                                      LocText(4192, QStringLiteral("Odota")), nullptr);
  if (!valmis) return;
  RekRuutuPalvelut().PaivitaMessageBarQueue();
  ShowMessageBox(FAvaaja == 8 ? LocText(31586, QStringLiteral("eHOKS-siirron lähetysjono päivitetty."))
                              : LocText(31585, QStringLiteral("KOSKI-siirron lähetysjono päivitetty.")),
                 LocText(5487, QStringLiteral("Päivitys")), MB_OK | MB_ICONINFORMATION);
}

// ---------------------------------------------------------------------------
// RAKETTI-VIRTA

QString TOppRekRuutu::VirtaTiedostoNimi(TDateTime Paiva, const QString& Oppilaitos) {
  return Format(QStringLiteral("virta_%s_%s.xml"), {FormatDateTime(QStringLiteral("ddmmyyyy"), Paiva), Oppilaitos});
}

void TOppRekRuutu::VirtaSiirtoClick(TObject*) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FForm || !FForm->Tallenna()) return;
  TStrings* valinnat = new TStringList();
  valinnat->Add(LocText(4630, QStringLiteral("Rekisteriruutuun haetut opiskelijat")));
  valinnat->Add(LocText(2787, QStringLiteral("Valitut opiskelijat")));
  valinnat->Add(LocText(8935, QStringLiteral("Opiskelijalajin perusteella")));
  std::vector<int> pois;
  if (FForm->NimiLista().Rivit.empty()) pois.push_back(0);
  if (FForm->Valitut().empty()) pois.push_back(1);
  const int valinta = KysyVaihtoehto(LocText(4760, QStringLiteral("Siirrettävät opiskelijat")),
                                     LocText(8936, QStringLiteral("Valitse tiedonsiirrossa huomioivat opiskelijat")),
                                     valinnat, FForm, true, pois);
  QByteArray parametri;
  if (valinta == 0) {
    const QByteArray haku = StrToRaw(FForm->LastHakuArk());
    parametri = QByteArrayLiteral("1") + IntToRaw(static_cast<int32_t>(haku.size())) + haku;
  } else if (valinta == 1) {
    const QByteArray kortit = FForm->ValitutString();
    parametri = QByteArrayLiteral("2") + IntToRaw(static_cast<int32_t>(kortit.size())) + kortit;
  } else if (valinta == 2) {
    parametri = QByteArrayLiteral("0") + IntToRaw(0);
  } else {
    return;
  }
  QString teksti;
  QByteArray virheet, tiedot;
  {
    TCursorScope odotus;
    TVuzirNaytto naytto;
    VuzirSetProsentti(0);
    int32_t instanssi = 0;
    bool valmis = false;
    do {
      QByteArray vastaus = talk->TeeVirtaSiirto(parametri, instanssi, valmis);
      if (vastaus == "error") {
        teksti = QStringLiteral("error") + teksti;
      } else {
        QByteArray pala;
        if (OtaPala(vastaus, pala)) virheet += pala;
        if (OtaPala(vastaus, pala)) tiedot += pala;
        if (vastaus.size() >= 2) {
          VuzirSetProsentti(static_cast<int16_t>(static_cast<uint8_t>(vastaus[0]) | (static_cast<uint8_t>(vastaus[1]) << 8)));
          vastaus.remove(0, 2);
        }
        teksti += TekstinaUtf8Tai1252(vastaus);
      }
      // A server that never says it is done would keep the user waiting
      // for ever: the steps end when the session fails or the program closes.
      if (Application->Terminated()) return;
    } while (!valmis);
  }
  if (teksti.isEmpty() && virheet.isEmpty() && tiedot.isEmpty()) return;
  if (teksti.startsWith(QLatin1String("error"))) {
    ShowMessageBox(teksti.mid(5), LocText(7073, QStringLiteral("Tiedonsiirrossa virheitä")), MB_OK | MB_ICONERROR);
    return;
  }
  if (!virheet.isEmpty())
    NaytaParit(LocText(2810, QStringLiteral("Virheet tiedonsiirrossa")), LocText(33, QStringLiteral("Opiskelija")),
               LocText(6955, QStringLiteral("Virhe")), virheet);
  if (teksti.isEmpty()) {
    ShowMessageBox(LocText(8940, QStringLiteral("Tiedonsiirron tuloksena ei tallennettavia tietoja.")) +
                       QStringLiteral("\r\n") +
                       LocText(8941, QStringLiteral("Korjaa mahdolliset virheet ja suorita tiedonsiirto uudelleen.")),
                   LocText(4467, QStringLiteral("Ei siirrettävää")), MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!virheet.isEmpty() &&
      ShowMessageBox(LocText(8937, QStringLiteral("Muodostetaanko tiedosto virheistä huolimatta?")) + QStringLiteral("\r\n") +
                         LocText(9633, QStringLiteral("Virheelliset tiedot jäävät pois tiedostosta.")),
                     LocText(8939, QStringLiteral("Tiedonsiirto RAKETTI-VIRTAan")), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  TClientOikeudet* o = talk->Oikeudet();
  TClientKoulunTiedot koulu(ClientKannat(), o ? o->KouluIdx() : 0);
  TFileRequest tiedosto;
  tiedosto.Save = true;
  tiedosto.Title = LocText(5208, QStringLiteral("Tallenna tiedostoksi..."));
  tiedosto.DefaultExt = QStringLiteral("xml");
  tiedosto.OverwritePrompt = true;
  tiedosto.FileName = VirtaTiedostoNimi(Date(), koulu.GetKenttaText(202));
  PrepareFileRequest(tiedosto);
  if (!Interaction().File(tiedosto) || tiedosto.FileName.isEmpty()) return;
  bool kirjoitettu = false;
  {
    TCursorScope odotus;
    QFile f(tiedosto.FileName);
    const QByteArray utf8 = teksti.toUtf8();
    kirjoitettu = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(utf8) == utf8.size();
  }
  if (!kirjoitettu) {
    ShowMessageBox(Format(LocText(8776, QStringLiteral("Tiedoston %s kirjoitus epäonnistui")), {tiedosto.FileName}),
                   LocText(2605, QStringLiteral("Virhe tallennuksessa!")), MB_OK | MB_ICONERROR);
    return;
  }
  if (!tiedot.isEmpty())
    NaytaParit(LocText(5090, QStringLiteral("Tiedonsiirron tulos")), LocText(4455, QStringLiteral("Tieto")),
               LocText(4927, QStringLiteral("Lkm")), tiedot);
}

// ---------------------------------------------------------------------------
// Records of the open student

int32_t TOppRekRuutu::UusiMuuSuoritusNumero() {
  int32_t n = 1000000;
  TCustomOpsi* opsi = Opsi();
  TCustomRekKortti* oma = opsi ? opsi->SuoritusKortti() : nullptr;
  while (oma && !oma->Get(n).isEmpty()) ++n;
  const TIntegerArray valitut = FForm ? FForm->Valitut() : TIntegerArray();
  if (valitut.size() <= 1) return n;
  TClientKannat* kannat = ClientKannat();
  TKanta* suor = kannat ? kannat->Known(TKnownKanta::OppSuor) : nullptr;
  if (!suor) return n;
  std::vector<std::unique_ptr<TRekKortti>> kortit;
  for (int32_t k : valitut) {
    auto kortti = suor->RekKorttiCreate();
    if (!kortti->Read(k)) kortti->Clear();
    kortit.push_back(std::move(kortti));
  }
  // The open curriculum is checked again after every raise: it may hold
  // records not yet saved, which the stored cards do not show, and a taken
  // number would overwrite one of them.
  auto varattu = [&](int32_t Nro) {
    if (oma && !oma->Get(Nro).isEmpty()) return true;
    for (auto& k : kortit)
      if (!k->Get(Nro).isEmpty()) return true;
    return false;
  };
  while (varattu(n)) ++n;
  return n;
}

void TOppRekRuutu::ValitseKurssiClick(TObject*) {
  if (!FArvPohja || !FForm) return;
  TEsto esto(FHenkEdit);
  TValitseKurssi v(FForm);
  std::vector<int32_t> opsinKurssit;
  if (TOpsi* o = FArvPohja->Opsi())
    for (TOpsiNode* n : o->OpsinKurssit(okKaikki)) opsinKurssit.push_back(n->Kurssi);
  v.SetFilterOpsi(opsinKurssit);
  v.AllowValitseAlikurssit = true;
  v.ShowModal();
  if (Application->Terminated()) return;
  if (v.Kurssi() > 0) {
    FArvPohja->AddValinta(v.Kurssi(), v.GetValOpsi());
  } else if (!v.Kurssit().empty()) {
    TIntegerArray kurssit = v.Kurssit();
    FArvPohja->AddValinta(kurssit, v.GetValOpsi());
  }
}

void TOppRekRuutu::LisaaMuuSuoritus(TObject*) {
  if (!FArvPohja || FArvPohja->Index() == 0) return;
  TEsto esto(FHenkEdit);
  const int32_t n = UusiMuuSuoritusNumero();
  // The grade-entry window: the record is made there and handed back.
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TArvSyottoForm");
  p.Caption = LocText(5444, QStringLiteral("Lisää muu suoritus"));
  p.Kortti = FHenkEdit ? FHenkEdit->Index() : FIndex;
  p.Tag = n;
  AvaaAliIkkuna(p);
  if (Application->Terminated() || !p.Ok || p.Data.isEmpty()) return;
  // The record joins the panel's curriculum and change set; the panel
  // shows it under the curriculum's other completions.
  TSuoritus s{TSuoritusLahteet{}};
  s.SetArvPala(p.Data);
  if (TOpsi* opsi = FArvPohja->Opsi()) {
    std::unique_ptr<TSuoritus> r = opsi->LuoSuoritus();
    r->SetArvPala(p.Data);
    opsi->AddSuoritus(n, r.get());
  }
  if (TMuutokset* m = FArvPohja->Muutokset()) {
    TClientKannat* kannat = ClientKannat();
    if (kannat) m->SetKanta(kannat->Known(TKnownKanta::OppSuor));
    m->AddMuutos(n, p.Data, QByteArray());
  }
  FArvPohja->AnnounceChange();
  FArvPohja->AddMuuSuoritusNode(n, s.GetKurssiNimi());
  FArvPohja->PaivitaPuu();
  FArvPohja->PaivitaSuoritusInfo();
}

void TOppRekRuutu::PoistoClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m || !FArvPohja) return;
  TEsto esto(FHenkEdit);
  const int32_t tag = static_cast<int32_t>(m->Tag());
  if (m->Parent() == FPoistaSuorituksetMenu) {
    QString kysymys, otsikko;
    int32_t koodi = 0;
    TStringList laatikot;
    if (tag == 0) {
      kysymys = LocText(5357, QStringLiteral("Haluatko poistaa kaikki opiskelijan suoritukset?"));
      otsikko = LocText(5356, QStringLiteral("Poistetaanko kaikki suoritukset?"));
    } else if (tag == 1) {
      TLinkPicker valitsin;
      valitsin.Caption = LocText(7524, QStringLiteral("Valitse arvosana, jolla arvioidut suoritukset poistetaan"));
      valitsin.KantaNimi = QStringLiteral("Arvosana");
      valitsin.HakuAakk = QStringLiteral("K7^L2&L2&L10");
      if (TPickOne* f = valitsin.PickForm()) CenterForm(f, FForm);
      valitsin.Pick();
      if (valitsin.PickIndex() <= 0) return;
      koodi = valitsin.PickIndex();
      kysymys = Format(LocText(7525, QStringLiteral("Haluatko poistaa kaikki opiskelijan arvosanalla \"%s\" arvioidut "
                                                    "suoritukset?")),
                       {valitsin.PickText()});
      otsikko = Format(LocText(10281, QStringLiteral("Poistetaanko arvosanalla \"%s\" arvioidut suoritukset?")),
                       {valitsin.PickText()});
    } else if (tag == 2) {
      kysymys = LocText(10163, QStringLiteral("Haluatko poistaa kaikki opiskelijan opsin ulkopuoliset suoritukset?"));
      otsikko = LocText(10280, QStringLiteral("Poistetaanko opsin ulkopuoliset suoritukset?"));
      laatikot.Add(LocText(10269, QStringLiteral("Poista myös muut suoritukset")));
      koodi = 1000000;
    } else {
      return;
    }
    const int v = OptionRequest(kysymys, otsikko, laatikot.Count() ? &laatikot : nullptr, 0, rqYesNo, false,
                                IDI_INFORMATION, FForm);
    if (v < 0) return;
    FArvPohja->PoistaSuoritukset(koodi + v);
  } else if (m->Parent() == FPoistaValinnatMenu) {
    const QString kysymys =
        tag == 0 ? LocText(5328, QStringLiteral("Haluatko poistaa kaikki opiskelijan valinnat?"))
                 : Format(LocText(5247, QStringLiteral("Haluatko poistaa kaikki opiskelijan valinnat lukuvuodelta %d-%d?")),
                          {tag, tag + 1});
    if (ShowMessageBox(kysymys, LocText(5327, QStringLiteral("Poistetaanko kaikki valinnat?")), MB_YESNO) != IDYES)
      return;
    FArvPohja->PoistaValinnat(tag);
  } else {
    if (ShowMessageBox(LocText(5326, QStringLiteral("Haluatko poistaa kaikki opiskelijan poissaolot?")),
                       LocText(5325, QStringLiteral("Poistetaanko kaikki poissaolot?")), MB_YESNO) != IDYES)
      return;
    FArvPohja->PoistaPoissaolot();
  }
}

void TOppRekRuutu::TyhjennaTaulukkoClick(TObject*) {
  if (!FForm || !FForm->Tallenna()) return;
  TEsto esto(FHenkEdit);
  if (ShowMessageBox(LocText(5204, QStringLiteral("Toiminto poistaa kaikki Hoplossa näkyvät tuntimerkinnät. Haluatko "
                                                  "jatkaa?")),
                     LocText(5203, QStringLiteral("Hoplon poissatietojen poistaminen")), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  TMuutokset m;
  int32_t tallennettu = 0;
  {
    TCursorScope odotus;
    TClientKannat* kannat = ClientKannat();
    m.SetKanta(kannat ? kannat->Known(TKnownKanta::OppHenk) : FKanta);
    for (int32_t k : FForm->Valitut()) {
      m.AddKortti(k);
      for (int32_t kentta = 4401; kentta <= 4412; ++kentta)
        m.AddMuutos(kentta, QByteArray(), QByteArrayLiteral("IGNORE"));
    }
    tallennettu = m.Save(false);
  }
  // A refused change set tells the server's reasons, not that the marks are gone.
  if (tallennettu == 0)
    m.NaytaViestit();
  else
    ShowMessageBox(LocText(5202, QStringLiteral("Poissaolomerkinnät tyhjätty valituilta opiskeliojoilta.")),
                   LocText(5201, QStringLiteral("Tietojen poisto")), MB_OK | MB_ICONINFORMATION);
  FForm->ReloadKortti();
}

// The marks dialog sends what the user chooses to the server itself.
void TOppRekRuutu::MuokkaaHoploMerkinnatClick(TObject*) {
  if (!FForm || !FForm->Tallenna()) return;
  TEsto esto(FHenkEdit);
  if (KysyHoploMerkinnat(FForm->ValitutString(), FForm->KaikkiMklString(), QByteArray(), QByteArray(), 0, false, FForm))
    FForm->ReloadKortti();
}

void TOppRekRuutu::KloonaaLisatiedot(int32_t Vanha, TRekKortti* VanhaKortti) {
  TOppSotuRekRuutu::KloonaaLisatiedot(Vanha, VanhaKortti);
  if (!FArvPohja) return;
  TClientKannat* kannat = ClientKannat();
  TKanta* suor = kannat ? kannat->Known(TKnownKanta::OppSuor) : nullptr;
  if (!suor) return;
  auto kortti = suor->RekKorttiCreate();
  if (ShowMessageBox(LocText(9833, QStringLiteral("Kopioidaanko myös suoritukset")),
                     LocText(7494, QStringLiteral("Valitse kopioitavat tiedot")), MB_YESNO | MB_ICONQUESTION) == IDYES)
    if (!kortti->Read(Vanha)) kortti->Clear();
  FArvPohja->KloonaaKortista(kortti.get());
  if (TKanta* poi = kannat->Known(TKnownKanta::OppHenkPoi)) {
    auto polot = poi->RekKorttiCreate();
    if (polot->Read(Vanha)) FArvPohja->KloonaaHoploMerkinnatKortista(polot.get());
  }
}

void TOppRekRuutu::TaytaEsiTieto(const QByteArray& EsiTieto) {
  TOppSotuRekRuutu::TaytaEsiTieto(EsiTieto);
  if (!EsiTieto.startsWith("#copy#") || EsiTieto.size() <= 10 || EsiTieto.at(10) != '1' || !FArvPohja) return;
  TClientKannat* kannat = ClientKannat();
  TKanta* suor = kannat ? kannat->Known(TKnownKanta::OppSuor) : nullptr;
  if (!suor) return;
  auto kortti = suor->RekKorttiCreate();
  if (kortti->Read(RawToInt(EsiTieto.mid(6, 4)))) FArvPohja->KloonaaKortista(kortti.get());
}

// ---------------------------------------------------------------------------
// The transfer items the controller runs itself; the transfer objects of
// the other items are made after the window has left its card.

bool TOppRekRuutu::SiirtoKomento(TMenuItem* m) {
  TMenuItem* isa = m->Parent();
  if (m == FVirtaMenu) {
    VirtaSiirtoClick(m);
    return true;
  }
  if (m == FPoistaJonostaMenu) {
    PoistaLahetysjonostaClick(m);
    return true;
  }
  if (m == FVuosiluokatKoskestaMenu) {
    VuosiluokatKoskestaClick(m);
    return true;
  }
  if (m == FPuuttuvatVuosiluokatMenu) {
    PuuttuvatVuosiluokatClick(m);
    return true;
  }
  if (isa == FSiirtoMenu && m->Caption() == LocText(11381, QStringLiteral("KOSKI"))) {
    KoskiSiirtoClick(m);
    return true;
  }
  if (isa == FSiirtoMenu && m->Caption() == LocText(12737, QStringLiteral("eHOKS"))) {
    EhoksSiirtoClick(m);
    return true;
  }
  TMenuItem* vrk = FVRKMuutosSiirtoMenu ? FVRKMuutosSiirtoMenu->Parent() : nullptr;
  const bool ohjelmasta = (isa == vrk && m != FVRKMuutosSiirtoMenu) || isa == FRuvoMainMenu;
  // Separators of the tagged submenus start nothing.
  if (m->IsLine()) return true;
  // The transfer windows (YTL registration, the VRK change file, ...) work on
  // the selected cards and may rewrite them on the server: the shown card is
  // saved or dropped and left first. Only the population-register programs
  // keep it.
  if (!ohjelmasta && !ClearRekRuutu()) return true;
  return false;
}
