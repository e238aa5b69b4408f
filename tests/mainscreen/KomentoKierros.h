// The menu walk: the administrator of the running demo opens each register
// and timetabling window and invokes each enabled menu item with every
// question and dialog cancelled. The command walk and the walk by real
// input share it.
#pragma once

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QSet>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "controls/enhctrls.h"
#include "mainscreen/PaaRuutuTestSupport.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/WaitForm.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/register/RekRuutu.h"
#include "registry/reporteditor/TulostusTauluSelkarEditori.h"
#include "platform/CheckLst.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "registry/summaries/ArvYhtVeto.h"
#include "registry/reporteditor/TulEdit.h"
#include "registry/reporteditor/TulEditPaneeli.h"
#include "registry/reporteditor/tulfile.h"
#include "support/FakeDemoPalvelin.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/views/VakriIkkunatCtrl.h"

namespace komentokierros {

using namespace paaruututest;

// A user who cancels every question and dialog, and writes down each.
class TPeruvaKayttaja final : public TInteractionService {
 public:
  TPeruvaKayttaja() { FEdellinen = SetInteractionService(this); }
  ~TPeruvaKayttaja() override { SetInteractionService(FEdellinen); }

  void RunModal(TCustomForm& form) override {
    Kirjaa(QStringLiteral("window %1 \"%2\"").arg(form.ClassName(), form.Caption()));
    if (Modaali) Modaali(form);
    if (ClosesItself(form)) {
      form.ModalLoop();
      return;
    }
    // The user may close it as a person would first.
    if (Sulkija && Sulkija(form)) return;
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

  // Called with each modal window before it is cancelled.
  std::function<void(TCustomForm&)> Modaali;
  // Called then with a modal window that does not close itself; true when
  // it closed the window.
  std::function<bool(TCustomForm&)> Sulkija;

  int Maara() const { return static_cast<int>(FLoki.size()); }
  const QStringList& Loki() const { return FLoki; }

 private:
  void Kirjaa(const QString& s) { FLoki << s; }
  TInteractionService* FEdellinen = nullptr;
  QStringList FLoki;
};

// What a user sees of a window: its caption, which controls show where and
// what the lists and edits hold.
inline QByteArray Nakyma(TWinControl* w) {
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
  // And the pixels: most of the timetabling windows draw their content.
  const QImage kuva = w->Widget()->grab().toImage();
  h.addData(QByteArrayView(reinterpret_cast<const char*>(kuva.constBits()), kuva.sizeInBytes()));
  return h.result();
}

using TPolku = QStringList;

// The item at that path of captions, each parent told it opens first;
// nullptr when a disabled submenu keeps it out of reach.
inline TMenuItem* EtsiKohta(TMenu* Menu, const TPolku& Polku) {
  TMenuItem* i = Menu ? Menu->Items() : nullptr;
  for (const QString& c : Polku) {
    if (!i || !i->Enabled()) return nullptr;
    if (i->OnClick && i->Count() > 0) i->OnClick(i);
    TMenuItem* seur = nullptr;
    for (int k = 0; k < i->Count() && !seur; ++k)
      if (i->Items(k)->Caption() == c) seur = i->Items(k);
    i = seur;
  }
  return i;
}

inline void Kohdat(TMenuItem* i, TPolku Polku, std::vector<TPolku>& Ulos) {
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

// The class named by the message for a window class nobody opens.
inline QString TuntematonLuokka(const QString& Loki) {
  static const QRegularExpression kTuntematon(
      QRegularExpression::escape(TuntemattomanAliIkkunanTeksti(QStringLiteral("LUOKKA")))
          .replace(QStringLiteral("LUOKKA"), QStringLiteral("(\\w+)")));
  return kTuntematon.match(Loki).captured(1);
}

// Commands whose effect a user sees elsewhere than in the window, and how
// the walk tells it happened. Luokka limits an entry to one window class.
// A command that brings a window back to how it opens is walked on a
// window changed first (Valmistele): it answers when the window is back.
struct TMuuVaikutus {
  const char* Kohta;
  const char* Luokka;
  const char* Miksi;
  std::function<bool(TCustomForm&, TFakeRegistryServer&)> Tapahtui;
  std::function<void(TCustomForm&)> Valmistele;
};
inline const TMuuVaikutus kMuutVaikutukset[] = {
    {"Päivitä opetussuunnitelma", nullptr, "the server recomputes the curricula",
     [](TCustomForm&, TFakeRegistryServer& s) { return !s.RequestsFor("LSKO").empty(); }, nullptr},
    // The walk asked for the entry by name just before: the same new row.
    {"Lisää opiskelija korttinumerolla", nullptr, "the grade book's entry row is already open",
     [](TCustomForm&, TFakeRegistryServer&) { return true; }, nullptr},
    {"Uusi", "TTulEditRuutu", "the editor is on a new report again",
     [](TCustomForm& W, TFakeRegistryServer&) {
       tulfile::TTulosteFile* f = static_cast<TTulEditRuutu&>(W).TulFile();
       return f->TulosteNumero() == 0 && f->FileName().isEmpty();
     },
     [](TCustomForm& W) { static_cast<TTulEditRuutu&>(W).TulFile()->SetTulosteNumero(7); }},
    {"Tyhjää", "TArvYhtForm", "the summary has nothing chosen again",
     [](TCustomForm& W, TFakeRegistryServer&) {
       auto& f = static_cast<TArvYhtForm&>(W);
       bool rastit = false;
       for (int i = 0; i < f.Tyypit->Count(); ++i) rastit = rastit || f.Tyypit->Checked(i);
       return f.OtsikkoMemo->Text().isEmpty() && !rastit;
     },
     [](TCustomForm& W) {
       auto& f = static_cast<TArvYhtForm&>(W);
       f.OtsikkoMemo->SetText(QStringLiteral("Kevät"));
       if (f.Tyypit->Count() > 0) f.Tyypit->SetChecked(0, true);
     }},
    // Cut, copy and paste stay enabled in the report editor and do nothing
    // while no cell is chosen; with one chosen they must act.
    {"Leikkaa", "TTulEditRuutu", "no cell is chosen: nothing to cut",
     [](TCustomForm& W, TFakeRegistryServer&) { return !static_cast<TTulEditRuutu&>(W).MaarPaneeli()->Cell(); },
     nullptr},
    {"Kopioi", "TTulEditRuutu", "no cell is chosen: nothing to copy",
     [](TCustomForm& W, TFakeRegistryServer&) { return !static_cast<TTulEditRuutu&>(W).MaarPaneeli()->Cell(); },
     nullptr},
    {"Liitä", "TTulEditRuutu", "no cell is chosen: nowhere to paste",
     [](TCustomForm& W, TFakeRegistryServer&) { return !static_cast<TTulEditRuutu&>(W).MaarPaneeli()->Cell(); },
     nullptr},
    // The list report's printer settings act only when there is a printer.
    {"Kirjoitin", "TLuetteloTul", "no printer: no settings to choose",
     [](TCustomForm&, TFakeRegistryServer&) { return !GlobalPrinter || !GlobalPrinter->PrinterExists; }, nullptr},
    {"Zoom 100%", "TEsikatseluForm", "the preview is at 100 % again",
     [](TCustomForm& W, TFakeRegistryServer&) { return static_cast<TEsikatseluForm&>(W).Zoom() == 100; },
     [](TCustomForm& W) { static_cast<TEsikatseluForm&>(W).SetZoom(200); }},
};

inline std::vector<TCustomForm*> Lomakkeet() {
  std::vector<TCustomForm*> r;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (!Screen->Forms(i)->Destroying()) r.push_back(Screen->Forms(i));
  return r;
}

// A window's menus: its menu bar (""), a register window's name-list menu,
// opened on the list as a right click opens it, and its card editor's menu
// over field K ("(field K menu)"), opened over the field's middle.
inline const QString kNimilistanValikko = QStringLiteral("(name list menu)");
inline const QRegularExpression kKentanValikko(QStringLiteral("^\\(field (\\d+) menu\\)$"));
inline TMenu* Valikko(TCustomForm* w, const QString& Lahde) {
  if (Lahde.isEmpty()) return w->Menu();
  auto* r = dynamic_cast<TCustomRekRuutu*>(w);
  if (const QRegularExpressionMatch m = kKentanValikko.match(Lahde); m.hasMatch()) {
    THenkEdit* e = r ? r->HenkEdit() : nullptr;
    TCaptionControl* c = e ? e->FindControl(m.captured(1).toInt()) : nullptr;
    if (!c || !e->Menu()) return nullptr;
    // A right click puts the focus in the field first.
    if (TWinControl* rivi = c->GetControl(); rivi && rivi->CanFocus()) rivi->SetFocus();
    e->AvaaValikko(c, c->ClientToScreen(TPoint(c->Width() / 2, c->Height() / 2)));
    return e->Menu();
  }
  TPopupMenu* pm = r && r->NimiListaBox ? r->NimiListaBox->PopupMenu() : nullptr;
  if (!pm) return nullptr;
  pm->SetPopupComponent(r->NimiListaBox);
  if (pm->OnPopup) pm->OnPopup(pm);
  return pm;
}

// Walks the menus of windows, one item at a time, as the cancelling user.
class TKomentoKierros {
 public:
  TKomentoKierros(TCustomForm* PaaRuutu, TFakeRegistryServer& Server)
      : FPaaRuutu(PaaRuutu), FServer(Server), FLeikepoyta(QGuiApplication::clipboard()->text()) {
    Application->ProcessMessages();
    FAlussa = Lomakkeet();
    Kayttaja.Modaali = [this](TCustomForm& f) { KayModaali(f); };
  }
  ~TKomentoKierros() {
    SuljeMuut({});
    // The report editor keeps its print dialog for the program's life.
    VapautaEditoriTulostusForm();
    QGuiApplication::clipboard()->setText(FLeikepoyta);
  }

  // Opens the window by Avaa (again after a command closed it) and invokes
  // each enabled item of its menus.
  void Kay(const QString& Nimi, const std::function<TCustomForm*()>& Avaa) {
    const int kysymyksia = Kayttaja.Maara();
    TCustomForm* w = Avaa();
    if (!w) {
      // A line that runs a dialog has no menus of its own.
      if (Kayttaja.Maara() == kysymyksia) Hiljaiset << Nimi + QStringLiteral(": opens no window");
      SuljeMuut({});
      return;
    }
    Kaydyt << Nimi;
    // A window the hook used opens afresh for its menus.
    if (Avattu && Avattu(*w, Nimi) && !w->Modal()) {
      SuljeMuut({});
      w = Avaa();
      if (!w) {
        SuljeMuut({});
        return;
      }
    }
    // The field menus first, while the window shows its first card as opened.
    for (const QString& lahde : KenttienValikot(w) + QStringList{QString(), kNimilistanValikko}) {
      std::vector<TPolku> polut;
      if (!w) w = Avaa();
      if (TMenu* m = w ? Valikko(w, lahde) : nullptr) Kohdat(m->Items(), {}, polut);
      for (const TPolku& p : polut) {
        if (!w) w = Avaa();
        if (!w) break;
        const QString alku = lahde.isEmpty() ? Nimi : Nimi + QLatin1Char(' ') + lahde;
        KayKohta(alku + QStringLiteral(" ▸ ") + p.join(QStringLiteral(" ▸ ")), w, lahde, p);
      }
    }
    SuljeMuut({});
  }

  // A line of the main screen's own lists, clicked by Napsauta: it opens a
  // window (whose menus are walked then), asks something, or changes what
  // the main screen shows.
  void KayRivi(const QString& Nimi, const std::function<void()>& Napsauta) {
    auto avaa = [this, &Napsauta]() -> TCustomForm* {
      std::vector<TCustomForm*> ennen;
      for (TCustomForm* x : Lomakkeet())
        if (x->Visible()) ennen.push_back(x);
      Napsauta();
      Application->ProcessMessages();
      for (TCustomForm* x : Lomakkeet())
        if (x->Visible() && std::find(ennen.begin(), ennen.end(), x) == ennen.end()) return x;
      return nullptr;
    };
    ++Kohtia;
    const int kysymyksia = Kayttaja.Maara();
    const QByteArray ennen = Nakyma(FPaaRuutu);
    if (TCustomForm* w = avaa(); w && w->Menu()) {
      SuljeMuut({});
      Kay(Nimi, avaa);
      return;
    } else if (w && Avattu) {
      Avattu(*w, Nimi);
    } else if (!w && Kayttaja.Maara() == kysymyksia && Nakyma(FPaaRuutu) == ennen) {
      Hiljaiset << Nimi + QStringLiteral(" (main screen line)");
    }
    SuljeMuut({});
  }

  // The card editor's menu over one field of each kind of control on the
  // window's card: the menu's entries depend on the control, not the field.
  static QStringList KenttienValikot(TCustomForm* w) {
    auto* r = dynamic_cast<TCustomRekRuutu*>(w);
    THenkEdit* e = r ? r->HenkEdit() : nullptr;
    QStringList l;
    if (!e || !e->Menu() || !e->kortti()) return l;
    std::set<QString> lajit;
    for (TCaptionControl* c : e->CapControls()) {
      // Only fields the user sees (a window may keep its card's page hidden).
      if (!c->Widget()->isVisible() || c->Kentta() <= 0) continue;
      const QString laji = QStringLiteral("%1 %2").arg(c->ClassName()).arg(c->Multiple());
      if (lajit.insert(laji).second) l << QStringLiteral("(field %1 menu)").arg(c->Kentta());
    }
    return l;
  }

  // Closes the windows that showed since the walk began, but those kept:
  // register windows are freed, others closed as their close box would.
  // Hidden forms (a work thread's busy form) are their owners' to free.
  void SuljeMuut(const std::vector<TCustomForm*>& Pidettavat) {
    for (int kierros = 0; kierros < 20; ++kierros) {
      TCustomForm* suljettava = nullptr;
      for (TCustomForm* f : Lomakkeet())
        if (f != FPaaRuutu && f->Visible() && std::find(FAlussa.begin(), FAlussa.end(), f) == FAlussa.end() &&
            std::find(Pidettavat.begin(), Pidettavat.end(), f) == Pidettavat.end() &&
            std::find(FVanhemmat.begin(), FVanhemmat.end(), f) == FVanhemmat.end()) {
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
        // Closing may have freed it.
        const std::vector<TCustomForm*> nyt = Lomakkeet();
        if (std::find(nyt.begin(), nyt.end(), suljettava) != nyt.end() && suljettava->Visible()) suljettava->Hide();
      }
      Application->ProcessMessages();
    }
  }

  // What was walked.
  QString Raportti() const {
    return QStringLiteral("%1 items of %2 windows walked: %3\n")
        .arg(Kohtia)
        .arg(Kaydyt.size())
        .arg(Kaydyt.join(QStringLiteral(", ")));
  }

  TPeruvaKayttaja Kayttaja;
  QStringList Hiljaiset, Kaydyt;
  int Kohtia = 0;
  // Called with each window the walk opens, by the walk's name for it, as
  // it shows and before its menus are walked: true when it used the window
  // (which then opens afresh).
  std::function<bool(TCustomForm&, const QString& Nimi)> Avattu;
  // While above zero, modal windows are cancelled without walking their
  // menus.
  int Tauko = 0;

 private:
  void KayKohta(const QString& Kuvaus, TCustomForm*& w, const QString& Lahde, const TPolku& p) {
    TMenuItem* i = EtsiKohta(Valikko(w, Lahde), p);
    if (!i || !i->Enabled()) return;
    ++Kohtia;
    // Choosing the choice already made changes nothing, rightly.
    if (i->RadioItem() && i->Checked()) return;
    if (!i->OnClick && !i->Action()) {
      Hiljaiset << Kuvaus + QStringLiteral(" (no handler)");
      return;
    }
    const QString ikkunanLuokka = w->ClassName();
    const TMuuVaikutus* muu = nullptr;
    for (const TMuuVaikutus& m : kMuutVaikutukset)
      if (p.back() == QString::fromUtf8(m.Kohta) && (!m.Luokka || ikkunanLuokka == QLatin1String(m.Luokka))) muu = &m;
    // An entry of the window list brings its register window back: put away
    // first, that window shows normal again.
    TMuuVaikutus listanIkkuna;
    if (!muu && p.size() >= 2 && p[p.size() - 2] == QStringLiteral("Ikkunat") && i->Tag() != 0) {
      TCustomForm* kohde = reinterpret_cast<TCustomRekRuutu*>(i->Tag());
      if (Screen->HasForm(kohde)) {
        listanIkkuna = {"", nullptr, "the listed window is restored",
                        [kohde](TCustomForm&, TFakeRegistryServer&) {
                          return Screen->HasForm(kohde) && kohde->WindowState() != wsMinimized;
                        },
                        [kohde](TCustomForm&) { kohde->SetWindowState(wsMinimized); }};
        muu = &listanIkkuna;
      }
    }
    if (muu && muu->Valmistele) {
      muu->Valmistele(*w);
      Application->ProcessMessages();
    }
    std::vector<TCustomForm*> ennen;
    for (TCustomForm* x : Lomakkeet())
      if (x->Visible()) ennen.push_back(x);
    // What the clipboard holds tells a copy apart.
    QGuiApplication::clipboard()->setText(QStringLiteral("-"));
    const int kysymyksia = Kayttaja.Maara();
    auto* rekIkkuna = dynamic_cast<TCustomRekRuutu*>(w);
    const bool valittu = i->Checked();
    const QByteArray nakyma = Nakyma(w);
    FServer.ClearRequests();
    // A modal window the command opens is walked while the command runs:
    // this window stays open meanwhile.
    FVanhemmat.push_back(w);
    FKuvaus = Kuvaus;
    try {
      i->Click();
      Application->ProcessMessages();
      FVanhemmat.pop_back();
    } catch (const std::exception& e) {
      FVanhemmat.pop_back();
      Hiljaiset << Kuvaus + QStringLiteral(" (exception: %1)").arg(QString::fromUtf8(e.what()));
      SuljeMuut({w});
      return;
    }
    const std::vector<TCustomForm*> nyt = Lomakkeet();
    const bool suljettu = std::find(nyt.begin(), nyt.end(), w) == nyt.end() || !w->Visible();
    // A modal window being walked closes by its result; it stays for the
    // rest of its items.
    const bool sulki = !suljettu && w->ModalResult() != mrNone;
    if (sulki) w->SetModalResult(mrNone);
    bool uusi = false;
    for (TCustomForm* x : nyt)
      if (std::find(ennen.begin(), ennen.end(), x) == ennen.end() && x->Visible()) uusi = true;
    const bool kysyi = Kayttaja.Maara() > kysymyksia;
    // The message for a window class nobody opens names the class.
    QString luokka;
    for (int k = kysymyksia; k < Kayttaja.Maara() && luokka.isEmpty(); ++k) luokka = TuntematonLuokka(Kayttaja.Loki()[k]);
    // A radio item shows its new state when its menu opens again.
    TMenuItem* uudelleen = suljettu ? nullptr : EtsiKohta(Valikko(w, Lahde), p);
    const bool muuttui = QGuiApplication::clipboard()->text() != QLatin1String("-") ||
                         (!suljettu && (Nakyma(w) != nakyma || (uudelleen && uudelleen->Checked() != valittu)));
    if (!luokka.isEmpty())
      Hiljaiset << Kuvaus + QStringLiteral(" (no module opens %1)").arg(luokka);
    else if (muu && muu->Valmistele && (suljettu || !muu->Tapahtui(*w, FServer)))
      Hiljaiset << Kuvaus + QStringLiteral(" (not back to how it opened)");
    else if (!suljettu && !sulki && !uusi && !kysyi && !muuttui && !(muu && muu->Tapahtui(*w, FServer)))
      Hiljaiset << Kuvaus;
    if (!suljettu)
      for (TCustomForm* x : nyt) {
        if (!Screen->HasForm(x) || !x->Visible() || std::find(ennen.begin(), ennen.end(), x) != ennen.end()) continue;
        const bool kaytetty = Avattu && Avattu(*x, Kuvaus);
        if (Screen->HasForm(x)) KayAliIkkuna(Kuvaus, w, x, Lahde, p, kaytetty);
      }
    if (suljettu) {
      // A closed register window is freed; another kind opens again.
      if (std::find(nyt.begin(), nyt.end(), w) != nyt.end() && rekIkkuna) {
        rekIkkuna->SetForceClose(true);
        delete rekIkkuna;
      }
      w = nullptr;
      SuljeMuut({});
    } else {
      SuljeMuut({w});
    }
  }

  // A window with menus of its own that a command of window W opened: its
  // menus are walked once per class, W kept open meanwhile; a command that
  // closes it is answered by opening it again from W, as is one that was
  // used (Kaytetty) before.
  void KayAliIkkuna(const QString& Kuvaus, TCustomForm* W, TCustomForm* X, const QString& Lahde, const TPolku& p,
                    bool Kaytetty) {
    // Register and timetabling windows are walked from the main screen's lists.
    if (!X->Menu() || dynamic_cast<TCustomRekRuutu*>(X) || dynamic_cast<TVakriPaaForm*>(X) ||
        !FAliLuokat.insert(X->ClassName()).second)
      return;
    const QString luokka = X->ClassName();
    TCustomForm* nykyinen = X;
    if (Kaytetty) {
      X->Close();
      Application->ProcessMessages();
      if (Screen->HasForm(X) && X->Visible()) X->Hide();
      nykyinen = nullptr;
    }
    auto avaa = [&]() -> TCustomForm* {
      const std::vector<TCustomForm*> nyt = Lomakkeet();
      if (std::find(nyt.begin(), nyt.end(), nykyinen) != nyt.end() && nykyinen->Visible()) return nykyinen;
      nykyinen = nullptr;
      if (std::find(nyt.begin(), nyt.end(), W) == nyt.end()) return nullptr;
      TMenuItem* i = EtsiKohta(Valikko(W, Lahde), p);
      if (!i || !i->Enabled()) return nullptr;
      i->Click();
      Application->ProcessMessages();
      for (TCustomForm* x : Lomakkeet())
        if (x->Visible() && x->ClassName() == luokka) nykyinen = x;
      return nykyinen;
    };
    FVanhemmat.push_back(W);
    Kay(Kuvaus, avaa);
    FVanhemmat.pop_back();
  }

  // A modal window with menus, once per class, walked while it is up; the
  // command that opened it names it.
  void KayModaali(TCustomForm& F) {
    if (Tauko > 0 || !F.Menu() || FKuvaus.isEmpty() || !FAliLuokat.insert(F.ClassName()).second) return;
    TCustomForm* lomake = &F;
    auto avaa = [lomake]() -> TCustomForm* {
      const std::vector<TCustomForm*> nyt = Lomakkeet();
      return std::find(nyt.begin(), nyt.end(), lomake) != nyt.end() && lomake->Visible() ? lomake : nullptr;
    };
    const QString kuvaus = FKuvaus + QStringLiteral(" ▸ [%1]").arg(F.ClassName());
    FVanhemmat.push_back(lomake);
    Kay(kuvaus, avaa);
    FVanhemmat.pop_back();
  }

  TCustomForm* FPaaRuutu;
  TFakeRegistryServer& FServer;
  // The command being walked.
  QString FKuvaus;
  // The windows a sub-window's walk keeps open, and the sub-window classes
  // walked.
  std::vector<TCustomForm*> FVanhemmat;
  std::set<QString> FAliLuokat;
  QString FLeikepoyta;
  std::vector<TCustomForm*> FAlussa;
};

class KomentoKierrosTest : public PaaRuutuFixture {
 protected:
  void SetUp() override {
    PaaRuutuFixture::SetUp();
    FDemo = InstallFakeDemoPalvelin(FServer);
  }
  // The main screen with the demo administrator logged in.
  TIsoPaaruutu& KirjauduPaakayttajana() {
    WriteIni();
    TIsoPaaruutu& f = Open();
    f.LoginName->SetText(FDemo.AdminUser);
    f.Passwd->SetText(FDemo.AdminPassword);
    f.Login->Click();
    return f;
  }
};

// The register window of the launcher's line, its first card picked.
inline TCustomRekRuutu* AvaaRekisteri(TIsoPaaruutu& f, TNumListBox* l, int i) {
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

// Part Osa of Osia of the registers the main screen lists.
inline void KayRekisterit(TIsoPaaruutu& f, TKomentoKierros& kierros, int osa, int osia) {
  int n = 0;
  for (TNumListBox* l : {f.RekLista, f.ApuRekLista, f.YllapitoLista, f.MuutRekLista, f.AmmYleissivLista}) {
    if (!l) continue;
    for (int r = 0; r < l->Items()->Count(); ++r)
      if (n++ % osia == osa)
        kierros.Kay(l->Items()->Strings(r), [&f, l, r]() -> TCustomForm* { return AvaaRekisteri(f, l, r); });
  }
  ASSERT_GT(n, osia);
}

// The main screen's own actions.
inline void KayToiminnot(TIsoPaaruutu& f, TKomentoKierros& kierros) {
  TNumListBox* toiminnot = f.ToimintoLista;
  ASSERT_GT(toiminnot->Items()->Count(), 0);
  for (int r = 0; r < toiminnot->Items()->Count(); ++r)
    kierros.KayRivi(QStringLiteral("Toiminnot ▸ ") + toiminnot->Items()->Strings(r), [toiminnot, r] {
      toiminnot->SetItemIndex(r);
      toiminnot->Click();
    });
}

// The timetabling windows of the demo school, for a user with every
// timetabling right.
class KomentoKierrosVakriTest : public VakriPaaRuutuFixture {
 protected:
  void SetUp() override {
    VakriPaaRuutuFixture::SetUp();
    FTiedosto = InstallFakeVakriDemoKoulu(FVakri, {FDemo.User});
    AntaOikeudet(QByteArray("\x02\xF5\xF6\x20", 4));
    FVakri.StartTcp();
    FOptiot = VakriOptions();
  }
  void TearDown() override {
    VakriPaaRuutuFixture::TearDown();
    // The school's colours are taken into the options when it opens.
    VakriOptions() = FOptiot;
  }
  // Logs the demo user in to both servers and opens the demo school from
  // the launcher.
  void AvaaDemoKoulu() {
    WriteIni();
    TIsoPaaruutu& f = Open();
    f.LoginName->SetText(FDemo.User);
    f.Passwd->SetText(FDemo.Password);
    f.Login->Click();
    ASSERT_EQ(f.PaaruutuMode(), prSelkar_VakriLogin);
    f.VakriServerEdit->SetText(QStringLiteral("127.0.0.1"));
    f.VakriPortEdit->SetText(QString::number(FVakri.TcpPort()));
    f.LoginToVakri->Click();
    ASSERT_EQ(f.PaaruutuMode(), prSelkarVakri);
    TNumListBox* l = f.VakriLista;
    const int tiedosto = KoulunRivi();
    ASSERT_GE(tiedosto, 0) << Texts(l).join(QLatin1Char('|')).toStdString();
    l->SetItemIndex(tiedosto);
    l->Click();
    Application->ProcessMessages();
    ASSERT_NE(f.VakriKoulu(), nullptr);
  }
  // The launcher's line of the demo school's file; -1 when none.
  int KoulunRivi() const {
    TNumListBox* l = FForm->VakriLista;
    for (int i = 0; i < l->Items()->Count(); ++i)
      if (l->GetNum(i) >= 1000 && l->Items()->Strings(i).contains(FTiedosto.Kuvaus)) return i;
    return -1;
  }
  // Part Osa of Osia of the launcher's window lines and of the command
  // lines below them, the school opened again before each command
  // (changing the timetable or logging out leaves it).
  void KayVakri(TKomentoKierros& kierros, int osa, int osia) {
    TIsoPaaruutu& f = *FForm;
    TNumListBox* l = f.VakriLista;
    std::vector<std::pair<int32_t, QString>> ikkunat, komennot;
    for (int i = 0; i < l->Items()->Count(); ++i) {
      if (l->GetNum(i) < 0 && l->GetNum(i) > -100) ikkunat.emplace_back(l->GetNum(i), l->Items()->Strings(i));
      if (l->GetNum(i) <= -100 && l->GetNum(i) > -1000) komennot.emplace_back(l->GetNum(i), l->Items()->Strings(i));
    }
    ASSERT_FALSE(ikkunat.empty());
    ASSERT_FALSE(komennot.empty());
    int n = 0;
    for (const auto& [nro, teksti] : ikkunat)
      if (n++ % osia == osa)
        kierros.Kay(teksti, [l, nro = nro]() -> TCustomForm* {
          const std::vector<TVakriPaaForm*> ennen = VakriIkkunat();
          const int i = l->FindIndex(nro);
          if (i < 0) return nullptr;
          l->SetItemIndex(i);
          l->Click();
          Application->ProcessMessages();
          for (TVakriPaaForm* w : VakriIkkunat())
            if (std::find(ennen.begin(), ennen.end(), w) == ennen.end()) return w;
          return nullptr;
        });
    const auto avaaKoulu = [&f, l, this] {
      if (f.PaaruutuMode() == prSelkar_VakriLogin) f.LoginToVakri->Click();
      Application->ProcessMessages();
      if (f.VakriKoulu()) return;
      if (const int i = KoulunRivi(); i >= 0) {
        l->SetItemIndex(i);
        l->Click();
        Application->ProcessMessages();
      }
    };
    for (const auto& [nro, teksti] : komennot)
      if (n++ % osia == osa)
        kierros.KayRivi(teksti, [&, nro = nro] {
          avaaKoulu();
          ASSERT_NE(f.VakriKoulu(), nullptr);
          l->SetItemIndex(l->FindIndex(nro));
          l->Click();
        });
  }
  static std::vector<TVakriPaaForm*> VakriIkkunat() {
    std::vector<TVakriPaaForm*> l;
    for (TCustomForm* f : Lomakkeet())
      if (auto* w = dynamic_cast<TVakriPaaForm*>(f)) l.push_back(w);
    return l;
  }
  TFakeVakriDemoTiedosto FTiedosto;
  TVakriLoginOptions FOptiot;
};

}  // namespace komentokierros
