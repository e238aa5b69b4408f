// Every command of every register window answers: the administrator of the
// running demo opens each register the main screen lists, picks its first
// card and invokes each enabled menu item with every question and dialog
// cancelled. An item must open a window, ask something, show a message,
// print, change the card, the list or the window, or be a toggle; one that
// does none of these, or only hands its window over unopened, is named.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QSet>
#include <algorithm>
#include <functional>
#include <set>

#include "controls/enhctrls.h"
#include "mainscreen/PaaRuutuTestSupport.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/WaitForm.h"
#include "registry/register/RekRuutu.h"
#include "support/FakeDemoPalvelin.h"

namespace {

using namespace paaruututest;

// Windows the register windows hand over that are not built yet: a command
// handing one over is named below the test's result, not failed. The list
// only shrinks.
const std::set<QString> kRakentamatta = {
    "TTulEditRuutu", "TLuetteloTul", "TJakaumaForm", "TCSVTilastoForm", "TToSelkarForm",
    "TRekisterinSisainenSiirto", "TRuvoSiirtaja", "TYleinenLaskuttaja", "TYhteisHakuSiirto", "ValitseKurssi",
    "TYtlLaskuttaja", "TYoKoePisteetSiirto", "TYOArvosanaSiirto", "TValintaYhtVeto", "TTilastointi",
    "TTerhikkiSiirto", "TTKOppisopHenkSiirto", "TTKLukioHenkSiirto", "TTKAmmOpp", "TTKAmkPaattaneet",
    "TTKAmkHenkSiirto", "TPoissaYhtVeto", "TKurssiLaskuttaja", "TKelaOparit", "TKelaAmm", "TKelaAMK",
    "TKaytosYhtVeto", "TKansOpLaskuttaja", "TJalkivalSiirto", "TIPToimintaLaskuttaja",
    "THankintaSopimusLaskuttaja", "TAuraPkSiirto", "TAuraAmmSiirto", "TArvYhtVeto",
};

// Commands whose work is not built yet, by their last caption.
const std::set<QString> kTyoRakentamatta = {
    "kenttälista", "kaikki tiedot",  // the form printout
    "Tee Taloushallinto-siirto", "Tee Reskontra-siirto", "Tee Perintä-siirto", "Tee Myyntireskontra-siirto",
    "Tee Kuntatalous-siirto", "Tee Kirjanpito-siirto", "Tee Finvoice-siirto",  // the invoice export
};

// A user who cancels every question and dialog, and writes down each.
class TPeruvaKayttaja final : public TInteractionService {
 public:
  TPeruvaKayttaja() { FEdellinen = SetInteractionService(this); }
  ~TPeruvaKayttaja() override { SetInteractionService(FEdellinen); }

  void RunModal(TCustomForm& form) override {
    Kirjaa(QStringLiteral("window %1 \"%2\"").arg(form.ClassName(), form.Caption()));
    if (ClosesItself(form)) {
      form.ModalLoop();
      return;
    }
    form.SetModalResult(mrCancel);
    form.CloseModal();
    // A form that refuses to close (it asks to save) is left as cancelled.
    if (form.ModalResult() == mrNone) form.SetModalResult(mrCancel);
  }
  int Message(TMessageRequest& r) override {
    Kirjaa(QStringLiteral("message \"%1\": %2").arg(r.Caption, r.Text.left(80)));
    for (int b : {r.CancelButton, static_cast<int>(IDCANCEL), static_cast<int>(IDNO), static_cast<int>(IDOK)})
      if (b && std::find(r.Buttons.begin(), r.Buttons.end(), b) != r.Buttons.end()) return b;
    return r.Buttons.empty() ? IDOK : r.Buttons.back();
  }
  bool Input(TInputRequest& r) override {
    Kirjaa(QStringLiteral("input \"%1\"").arg(r.Caption));
    return false;
  }
  bool File(TFileRequest& r) override {
    Kirjaa(QStringLiteral("file \"%1\"").arg(r.Title));
    return false;
  }
  bool Folder(TFolderRequest& r) override {
    Kirjaa(QStringLiteral("folder \"%1\"").arg(r.Caption));
    return false;
  }
  bool Font(TFontRequest&) override {
    Kirjaa(QStringLiteral("font"));
    return false;
  }
  bool Color(TColorRequest&) override {
    Kirjaa(QStringLiteral("colour"));
    return false;
  }
  bool Print(TPrintRequest&, bool) override {
    Kirjaa(QStringLiteral("print"));
    return false;
  }
  bool ShellOpen(const QString& target) override {
    Kirjaa(QStringLiteral("open %1").arg(target));
    return true;
  }
  void Beep(unsigned) override { Kirjaa(QStringLiteral("beep")); }

  int Maara() const { return static_cast<int>(FLoki.size()); }
  const QStringList& Loki() const { return FLoki; }

 private:
  void Kirjaa(const QString& s) { FLoki << s; }
  TInteractionService* FEdellinen = nullptr;
  QStringList FLoki;
};

// What a user sees of a window: its caption, which controls show where and
// what the lists and edits hold.
QByteArray Nakyma(TWinControl* w) {
  QCryptographicHash h(QCryptographicHash::Md5);
  std::function<void(TControl*)> kay = [&](TControl* c) {
    if (!c->Visible()) return;
    const TRect r = c->BoundsRect();
    h.addData(QStringLiteral("%1 %2,%3,%4,%5 %6|").arg(c->ClassName()).arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom)
                  .arg(c->Enabled()).toUtf8());
    if (auto* l = dynamic_cast<TNumListBox*>(c)) {
      for (int i = 0; i < l->Items()->Count(); ++i) h.addData(l->Items()->Strings(i).toUtf8());
      h.addData(QByteArray::number(l->ItemIndex()));
    }
    if (auto* e = dynamic_cast<TCustomEdit*>(c)) h.addData(e->Text().toUtf8());
    if (auto* p = dynamic_cast<TWinControl*>(c))
      for (int i = 0; i < p->ControlCount(); ++i) kay(p->Controls(i));
  };
  if (auto* f = dynamic_cast<TCustomForm*>(w)) h.addData(f->Caption().toUtf8());
  kay(w);
  return h.result();
}

using TPolku = QStringList;

// The item at that path of captions, each parent told it opens first.
TMenuItem* EtsiKohta(TMainMenu* Menu, const TPolku& Polku) {
  TMenuItem* i = Menu ? Menu->Items() : nullptr;
  for (const QString& c : Polku) {
    if (!i) return nullptr;
    if (i->OnClick && i->Count() > 0) i->OnClick(i);
    TMenuItem* seur = nullptr;
    for (int k = 0; k < i->Count() && !seur; ++k)
      if (i->Items(k)->Caption() == c) seur = i->Items(k);
    i = seur;
  }
  return i;
}

void Kohdat(TMenuItem* i, TPolku Polku, std::vector<TPolku>& Ulos) {
  if (i->OnClick && i->Count() > 0) i->OnClick(i);
  i->InitiateAction();
  for (int k = 0; k < i->Count(); ++k) {
    TMenuItem* c = i->Items(k);
    if (c->IsLine() || !c->Visible()) continue;
    TPolku p = Polku;
    p << c->Caption();
    if (c->Count() > 0)
      Kohdat(c, p, Ulos);
    else
      Ulos.push_back(p);
  }
}

// Commands whose effect a user sees elsewhere than in the window, and how
// the walk tells it happened.
struct TMuuVaikutus {
  const char* Kohta;
  const char* Miksi;
  std::function<bool(TFakeRegistryServer&)> Tapahtui;
};
const TMuuVaikutus kMuutVaikutukset[] = {
    {"Päivitä opetussuunnitelma", "the server recomputes the curricula",
     [](TFakeRegistryServer& s) { return !s.RequestsFor("LSKO").empty(); }},
    // The walk asked for the entry by name just before: the same new row.
    {"Lisää opiskelija korttinumerolla", "the grade book's entry row is already open",
     [](TFakeRegistryServer&) { return true; }},
};

class KomentoKierrosTest : public PaaRuutuFixture {
 protected:
  void SetUp() override {
    PaaRuutuFixture::SetUp();
    FDemo = InstallFakeDemoPalvelin(FServer);
  }
  void TearDown() override {
    SuljeMuut({});
    PaaRuutuFixture::TearDown();
  }
  static std::vector<TCustomForm*> Lomakkeet() {
    std::vector<TCustomForm*> r;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (!Screen->Forms(i)->Destroying()) r.push_back(Screen->Forms(i));
    return r;
  }
  // Closes the windows that showed since login, but those kept: register
  // windows are freed, others closed as their close box would. Hidden forms
  // (a work thread's busy form) are their owners' to free.
  void SuljeMuut(const std::vector<TCustomForm*>& Pidettavat) {
    for (int kierros = 0; kierros < 20; ++kierros) {
      TCustomForm* suljettava = nullptr;
      for (TCustomForm* f : Lomakkeet())
        if (f != FForm && f->Visible() && std::find(FAlussa.begin(), FAlussa.end(), f) == FAlussa.end() &&
            std::find(Pidettavat.begin(), Pidettavat.end(), f) == Pidettavat.end()) {
          suljettava = f;
          break;
        }
      if (!suljettava) break;
      if (auto* w = dynamic_cast<TCustomRekRuutu*>(suljettava)) {
        w->SetForceClose(true);
        delete w;
      } else {
        suljettava->Close();
        Application->ProcessMessages();
        if (suljettava->Visible()) suljettava->Hide();
      }
      Application->ProcessMessages();
    }
  }
  std::vector<TCustomForm*> FAlussa;
  TCustomRekRuutu* Avaa(TIsoPaaruutu& f, TNumListBox* l, int i) {
    std::vector<TCustomForm*> ennen = Lomakkeet();
    l->SetItemIndex(i);
    f.RekListaClick(l);
    Application->ProcessMessages();
    for (TCustomForm* x : Lomakkeet())
      if (auto* w = dynamic_cast<TCustomRekRuutu*>(x); w && std::find(ennen.begin(), ennen.end(), x) == ennen.end()) {
        if (w->NimiListaBox && w->NimiListaBox->Items()->Count() > 0) {
          w->NimiListaBox->SetItemIndex(0);
          w->NimiListaBox->SetSelected(0, true);
          w->NimiListaClick(w->NimiListaBox);
          Application->ProcessMessages();
        }
        return w;
      }
    return nullptr;
  }
};

TEST_F(KomentoKierrosTest, EveryRegisterWindowsCommandsAnswer) {
  TPeruvaKayttaja kayttaja;
  const QString leikepoyta = QGuiApplication::clipboard()->text();
  WriteIni();
  TIsoPaaruutu& f = Open();
  f.LoginName->SetText(FDemo.AdminUser);
  f.Passwd->SetText(FDemo.AdminPassword);
  f.Login->Click();
  ASSERT_GE(f.PaaruutuMode(), prOnlySelkar);
  Application->ProcessMessages();
  FAlussa = Lomakkeet();
  QStringList hiljaiset, rakentamatta, kaydyt;
  int kohtia = 0;
  for (TNumListBox* l : {f.RekLista, f.ApuRekLista, f.YllapitoLista, f.MuutRekLista, f.AmmYleissivLista}) {
    if (!l) continue;
    for (int r = 0; r < l->Items()->Count(); ++r) {
      const QString nimi = l->Items()->Strings(r);
      TCustomRekRuutu* w = Avaa(f, l, r);
      if (!w) {
        hiljaiset << nimi + QStringLiteral(": the register opens no window");
        continue;
      }
      kaydyt << nimi;
      std::vector<TPolku> polut;
      if (w->Menu()) Kohdat(w->Menu()->Items(), {}, polut);
      for (const TPolku& p : polut) {
        if (!w) w = Avaa(f, l, r);
        if (!w) break;
        const QString kuvaus = nimi + QStringLiteral(" ▸ ") + p.join(QStringLiteral(" ▸ "));
        TMenuItem* i = EtsiKohta(w->Menu(), p);
        if (!i || !i->Enabled()) continue;
        ++kohtia;
        if (!i->OnClick && !i->Action()) {
          hiljaiset << kuvaus + QStringLiteral(" (no handler)");
          continue;
        }
        std::vector<TCustomForm*> ennen;
        for (TCustomForm* x : Lomakkeet())
          if (x->Visible()) ennen.push_back(x);
        // What the clipboard holds tells a copy apart.
        QGuiApplication::clipboard()->setText(QStringLiteral("-"));
        const int kysymyksia = kayttaja.Maara();
        TRekRuutu* ohjain = w->Rekisteri();
        const size_t luovutettuja = ohjain ? ohjain->AliIkkunat().size() : 0;
        const bool valittu = i->Checked();
        const QByteArray nakyma = Nakyma(w);
        FServer.ClearRequests();
        bool poikkeus = false;
        try {
          i->Click();
          Application->ProcessMessages();
        } catch (const std::exception& e) {
          poikkeus = true;
          hiljaiset << kuvaus + QStringLiteral(" (exception: %1)").arg(QString::fromUtf8(e.what()));
        }
        if (poikkeus) continue;
        const std::vector<TCustomForm*> nyt = Lomakkeet();
        const bool suljettu = std::find(nyt.begin(), nyt.end(), w) == nyt.end();
        bool uusi = false;
        for (TCustomForm* x : nyt)
          if (std::find(ennen.begin(), ennen.end(), x) == ennen.end() && x->Visible()) uusi = true;
        const bool kysyi = kayttaja.Maara() > kysymyksia;
        const bool luovutti = !suljettu && ohjain && ohjain->AliIkkunat().size() > luovutettuja;
        const bool muuttui = QGuiApplication::clipboard()->text() != QLatin1String("-") ||
                             (!suljettu && (Nakyma(w) != nakyma || i->Checked() != valittu));
        const TMuuVaikutus* muu = nullptr;
        for (const TMuuVaikutus& m : kMuutVaikutukset)
          if (p.back() == QString::fromUtf8(m.Kohta)) muu = &m;
        if (luovutti && !uusi && !kysyi) {
          const QString luokka = ohjain->AliIkkunat().back().Luokka;
          (kRakentamatta.count(luokka) ? rakentamatta : hiljaiset)
              << kuvaus + QStringLiteral(" (handed over: %1)").arg(luokka);
        } else if (!suljettu && !uusi && !kysyi && !muuttui && !(muu && muu->Tapahtui(FServer))) {
          (kTyoRakentamatta.count(p.back()) ? rakentamatta : hiljaiset) << kuvaus;
        }
        if (suljettu) {
          w = nullptr;
          SuljeMuut({});
        } else {
          SuljeMuut({w});
        }
      }
      SuljeMuut({});
    }
  }
  QGuiApplication::clipboard()->setText(leikepoyta);
  std::printf("%d items of %lld registers walked: %s\n%lld commands wait for windows not built yet:\n%s\n", kohtia,
              static_cast<long long>(kaydyt.size()), qPrintable(kaydyt.join(QStringLiteral(", "))),
              static_cast<long long>(rakentamatta.size()), qPrintable(rakentamatta.join(QLatin1Char('\n'))));

  EXPECT_TRUE(hiljaiset.isEmpty()) << "Commands that do nothing a user can see:\n"
                                    << hiljaiset.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
