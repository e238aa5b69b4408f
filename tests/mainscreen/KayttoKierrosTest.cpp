// Every control of every window answers a person's mouse and keyboard: the
// menu walk opens each register and timetabling window and each dialog its
// commands open, and in each of them a person uses every enabled control
// that shows once, by mouse and key events at the place a person clicks: a
// check box or a radio button clicked, a check list's first row ticked on
// its box and again with Space, a combo opened on its arrow and another item
// picked, each tab clicked, a character typed into each edit, and a dialog
// with a Cancel button closed by Esc. What does not answer (no change, no
// message, no beep) is named by window and caption.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <climits>
#include <cstdio>
#include <set>

#include "controls/skctrls.h"
#include "controls/skctrlsSumma.h"
#include "mainscreen/KomentoKierros.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"

namespace kayttokierros {

using namespace komentokierros;

QString Siisti(const QString& s) {
  QString t = s;
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t.simplified().left(60);
}

// What a person reads as the control's name: its own caption, the label
// made for it, the field it belongs to, a label beside or above it, or the
// group or page it sits in.
QString Nimi(TControl* c) {
  if (dynamic_cast<TButtonControl*>(c) && !Siisti(c->Caption()).isEmpty()) return Siisti(c->Caption());
  TWinControl* p = c->Parent();
  for (TWinControl* q = p; q && !dynamic_cast<TCustomForm*>(q); q = q->Parent())
    if (auto* k = dynamic_cast<TCaptionControl*>(q); k && !Siisti(k->Caption()).isEmpty()) return Siisti(k->Caption());
  if (p) {
    QString paras;
    int etaisyys = INT_MAX;
    const TRect b = c->BoundsRect();
    for (int i = 0; i < p->ControlCount(); ++i) {
      auto* l = dynamic_cast<TCustomLabel*>(p->Controls(i));
      if (!l || !l->Visible() || Siisti(l->Caption()).isEmpty()) continue;
      if (l->FocusControl() == c) return Siisti(l->Caption());
      const TRect a = l->BoundsRect();
      int d = INT_MAX;
      if (a.Right <= b.Left + 4 && a.Bottom > b.Top && a.Top < b.Bottom)
        d = b.Left - a.Right;
      else if (a.Bottom <= b.Top + 4 && a.Right > b.Left && a.Left < b.Right)
        d = b.Top - a.Bottom;
      if (d < etaisyys) {
        etaisyys = d;
        paras = Siisti(l->Caption());
      }
    }
    if (!paras.isEmpty()) return paras;
  }
  for (TWinControl* q = p; q && !dynamic_cast<TCustomForm*>(q); q = q->Parent())
    if ((dynamic_cast<TCustomGroupBox*>(q) || dynamic_cast<TTabSheet*>(q)) && !Siisti(q->Caption()).isEmpty())
      return Siisti(q->Caption());
  return c->Name().isEmpty() ? QStringLiteral("(unnamed)") : c->Name();
}

QString IkkunanNimi(TCustomForm& W) {
  return QStringLiteral("\"%1\" (%2)").arg(Siisti(W.Caption()), W.ClassName());
}

// Where a person's click at point P of widget W lands: the widget under it
// in W's window and the point there, or why a person cannot click there.
struct TKohta {
  QWidget* Widget = nullptr;
  QPoint Paikka;
  QString Este;
};
TKohta Alla(QWidget* W, QPoint P) {
  QWidget* ikkuna = W->window();
  const QPoint g = W->mapToGlobal(P);
  const QPoint p = ikkuna->mapFromGlobal(g);
  if (!ikkuna->rect().contains(p)) return {nullptr, {}, QStringLiteral("lies outside its window")};
  QWidget* t = ikkuna->childAt(p);
  if (!t) t = ikkuna;
  if (t != W && !W->isAncestorOf(t)) {
    TControl* peittaja = TControl::FromWidget(t);
    return {nullptr, {},
            QStringLiteral("lies under %1").arg(peittaja ? peittaja->ClassName() + QLatin1Char(' ') + peittaja->Name()
                                                         : QString::fromLatin1(t->metaObject()->className()))};
  }
  return {t, t->mapFromGlobal(g), {}};
}

enum TLaji { lkValinta, lkRadio, lkLista, lkYhdistelma, lkValilehdet, lkMuokkaus, lkMuu };

TLaji Laji(TControl* c) {
  if (dynamic_cast<TCustomCheckBox*>(c)) return lkValinta;
  if (dynamic_cast<TRadioButton*>(c)) return lkRadio;
  if (dynamic_cast<TCheckListBox*>(c)) return lkLista;
  if (dynamic_cast<TCustomComboBox*>(c)) return lkYhdistelma;
  if (dynamic_cast<TCustomTabControl*>(c)) return lkValilehdet;
  if (auto* e = dynamic_cast<TCustomEdit*>(c); e && !e->ReadOnly()) return lkMuokkaus;
  return lkMuu;
}

const char* LajinNimi(TLaji l) {
  switch (l) {
    case lkValinta: return "check box";
    case lkRadio: return "radio button";
    case lkLista: return "check list";
    case lkYhdistelma: return "combo";
    case lkValilehdet: return "tabs";
    case lkMuokkaus: return "edit";
    case lkMuu: break;
  }
  return "control";
}

// Controls whose use rightly leaves them as they were, by window (class,
// or the beginning of its caption) and the name the walk gives them, and
// why.
struct TPysyva {
  const char* Ikkuna;
  const char* Ohjain;
  const char* Miksi;
};
const TPysyva kPysyvat[] = {
    {"TArvYhtForm", "Miehet + Naiset yhteensä", "one of Miehet, Naiset and both together stays checked"},
    {"Kurssityypit", "Kurssityypin kurssille näytettävät tiedot opiskelijarekister",
     "without a card (the register opened from a link field) no printing mode is chosen"},
    // Lists the demo's data leaves empty.
    {"THakuRuutu", "Haun kohde", "no demo school is marked as a search target"},
    {"TViestiForm", "Haetaan kentästä", "the register has no e-mail field, which Lähetä says"},
    {"TSmsForm", "Haetaan kentästä", "the register has no phone field, which Lähetä says"},
    {"TTulTypeForm", "Hakutyyppi", "the register has no saved searches or printouts in the demo"},
    {"TTulTypeForm", "Arkistohaku", "the register has no saved searches or printouts in the demo"},
    {"TLaskuForm", "Kust.paikka", "its register is not among the demo's"},
    {"TLaskuForm", "Laskentatunniste 1", "its register is not among the demo's"},
    {"TLaskuForm", "Laskentatunniste 2", "its register is not among the demo's"},
    {"TLaskuForm", "Laskentatunniste 3", "its register is not among the demo's"},
    {"Näytöt", "Kurssit", "no demo course is open to demonstrations"},
    // The walk typed into the identity code first.
    {"Hakijat", "Sukupuoli", "the sex follows an edited identity code, a man's on the demo applicant's card"},
};

// Check lists whose dialog swallows Space, so that the keyboard never
// toggles a mark there.
const TPysyva kEiValilyontia[] = {
    {"TTulostusValintaForm", "Lista", "the print dialog's list is ticked by the mouse only"},
};

template <size_t N>
const TPysyva* Loyda(const TPysyva (&Taulu)[N], TCustomForm& W, const QString& Ohjain) {
  for (const TPysyva& p : Taulu)
    if ((W.ClassName() == QLatin1String(p.Ikkuna) || W.Caption().startsWith(QString::fromUtf8(p.Ikkuna))) &&
        Ohjain == QString::fromUtf8(p.Ohjain))
      return &p;
  return nullptr;
}

bool Pysyva(TCustomForm& W, const QString& Ohjain) { return Loyda(kPysyvat, W, Ohjain) != nullptr; }

// The box of a check-sum field shows a computed mark: a click puts it back.
bool LaskettuMerkki(TControl* C) { return dynamic_cast<TQuorChkSumma*>(C->Owner()) != nullptr; }

// Uses the controls of each window the menu walk opens, once per window
// class and caption.
class TKayttoKierros {
 public:
  explicit TKayttoKierros(TKomentoKierros& K) : FK(K), FKursori(QCursor::pos()) {
    FK.Avattu = [this](TCustomForm& W, const QString& Nimi) { return Avattu(W, Nimi); };
    auto modaali = FK.Kayttaja.Modaali;
    FK.Kayttaja.Modaali = [this, modaali](TCustomForm& W) {
      if (!ClosesItself(W)) Kayta(W);
      if (Auki(W) && modaali) modaali(W);
    };
    FK.Kayttaja.Sulkija = [this](TCustomForm& W) { return SuljeEscilla(W); };
  }
  ~TKayttoKierros() {
    FK.Avattu = nullptr;
    FK.Kayttaja.Sulkija = nullptr;
    QCursor::setPos(FKursori);
  }

  // Controls that did not answer, by window and caption.
  QStringList Hiljaiset;
  // Silent controls that wait for a mend (information only).
  // Controls a person cannot reach where they show (information only).
  QStringList Ulottumattomat;
  // The windows whose controls were used.
  QStringList Kaydyt;
  int Kaytetyt = 0;

  // The windows the menu walk walked whose controls were not used.
  QStringList Kattamattomat() const {
    QStringList l;
    for (const QString& n : FK.Kaydyt)
      if (auto i = FNimet.find(n); i == FNimet.end() || !FAvaimet.count(i->second)) l << n;
    return l;
  }

  QString Raportti() const {
    QStringList lajit;
    for (const auto& [laji, n] : FLajeittain) lajit << QStringLiteral("%1 %2").arg(n).arg(QString::fromStdString(laji));
    return QStringLiteral("%1 controls used (%6) in %2 windows, %3 silent, %4 out of reach: %5\n")
        .arg(Kaytetyt)
        .arg(Kaydyt.size())
        .arg(Hiljaiset.size())
        .arg(Ulottumattomat.size())
        .arg(Kaydyt.join(QStringLiteral(", ")), lajit.join(QStringLiteral(", ")));
  }

 private:
  static QString Avain(TCustomForm& W) { return W.ClassName() + QLatin1Char('|') + W.Caption(); }

  bool Auki(TCustomForm& W) const {
    return Screen->HasForm(&W) && W.Visible() && (!W.Modal() || W.ModalResult() == mrNone);
  }

  bool Avattu(TCustomForm& W, const QString& Nimi) {
    FNimet[Nimi] = Avain(W);
    // A modal window was used as it came up.
    if (W.Modal()) return false;
    return Kayta(W);
  }

  // Uses the window's controls once, the first time a window of its class
  // and caption shows; true when it did.
  bool Kayta(TCustomForm& W) {
    if (FTauko > 0 || !FAvaimet.insert(Avain(W)).second) return false;
    Kaydyt << IkkunanNimi(W);
    ++FTauko;
    ++FK.Tauko;
    FIkkuna = &W;
    FKaytetyt.clear();
    Application->ProcessMessages();
    KaytaKaikki(&W);
    FIkkuna = nullptr;
    --FK.Tauko;
    --FTauko;
    return true;
  }

  void Ehdokkaat(TControl* c, std::vector<QPointer<QWidget>>& Ulos, std::vector<QPointer<QWidget>>& Valilehdet) {
    if (!c->Visible() || !c->HandleAllocated()) return;
    QWidget* w = c->Widget();
    if (!w->isVisible()) return;
    const TLaji l = Laji(c);
    if (l == lkValilehdet) {
      if (w->isEnabled()) Valilehdet.emplace_back(w);
    } else if (l != lkMuu) {
      if (w->isEnabled() && c->Enabled() && !FKaytetyt.count(w)) Ulos.emplace_back(w);
      return;
    }
    if (auto* p = dynamic_cast<TWinControl*>(c))
      for (int i = 0; i < p->ControlCount(); ++i) Ehdokkaat(p->Controls(i), Ulos, Valilehdet);
  }

  // Each control under Juuri that shows and was not used yet, then the
  // other tabs of each tab control with the controls each shows.
  void KaytaKaikki(TControl* Juuri) {
    std::vector<QPointer<QWidget>> ehdokkaat, valilehdet;
    Ehdokkaat(Juuri, ehdokkaat, valilehdet);
    for (const QPointer<QWidget>& w : ehdokkaat) {
      if (!Auki(*FIkkuna)) return;
      if (!w || !w->isVisible() || !w->isEnabled() || FKaytetyt.count(w)) continue;
      TControl* c = TControl::FromWidget(w);
      if (!c || c->Widget() != w || !c->Enabled()) continue;
      FKaytetyt.insert(w);
      KaytaOhjain(c);
    }
    for (const QPointer<QWidget>& w : valilehdet) {
      if (!Auki(*FIkkuna)) return;
      if (!w || !w->isVisible() || FKaytetyt.count(w)) continue;
      auto* t = dynamic_cast<TCustomTabControl*>(TControl::FromWidget(w));
      if (!t || t->Widget() != w) continue;
      FKaytetyt.insert(w);
      KaytaValilehdet(t);
    }
  }

  // One control used as a person uses it; a control that does not answer
  // is named.
  void KaytaOhjain(TControl* c) {
    const TLaji laji = Laji(c);
    const QString nimi = QStringLiteral("%1 ▸ %2 \"%3\"").arg(IkkunanNimi(*FIkkuna), LajinNimi(laji), Nimi(c));
    const bool pysyva = Pysyva(*FIkkuna, Nimi(c)) || LaskettuMerkki(c);
    const std::vector<TCustomForm*> ennen = Lomakkeet();
    // A person scrolls to a control first.
    for (TWinControl* q = c->Parent(); q; q = q->Parent())
      if (auto* sb = dynamic_cast<TScrollingWinControl*>(q)) sb->ScrollInView(c);
    Application->ProcessMessages();
    FKysymyksia = FK.Kayttaja.Maara();
    FEste.clear();
    FPiilossa = false;
    QString vika;
    switch (laji) {
      case lkValinta: vika = KaytaValinta(static_cast<TCustomCheckBox*>(c)); break;
      case lkRadio: vika = KaytaRadio(static_cast<TRadioButton*>(c)); break;
      case lkLista: vika = KaytaLista(static_cast<TCheckListBox*>(c)); break;
      case lkYhdistelma: vika = KaytaYhdistelma(static_cast<TCustomComboBox*>(c)); break;
      case lkMuokkaus: vika = KaytaMuokkaus(static_cast<TCustomEdit*>(c)); break;
      default: return;
    }
    SuljeUudet(ennen);
    if (FPiilossa) return;
    if (!FEste.isEmpty()) {
      Ulottumattomat << nimi + QStringLiteral(": ") + FEste;
      return;
    }
    ++Kaytetyt;
    ++FLajeittain[LajinNimi(laji)];
    if (vika.isEmpty() || Vastasi() || pysyva) return;
    Hiljaiset << nimi + QStringLiteral(": ") + vika;
  }

  // A message, a question, a dialog or a beep answered the use.
  bool Vastasi() const { return FK.Kayttaja.Maara() > FKysymyksia; }

  // A person's click at point P of widget W; false (and FEste) when a
  // person cannot click there.
  bool Napsauta(QWidget* W, QPoint P) {
    const TKohta k = Alla(W, P);
    // Hidden by a parent (a collapsed panel, a page scrolled away): no
    // control a person sees.
    if (!k.Widget && !W->visibleRegion().contains(P)) {
      FPiilossa = true;
      return false;
    }
    if (!k.Widget) {
      FEste = k.Este;
      return false;
    }
    QTest::mouseClick(k.Widget, Qt::LeftButton, Qt::NoModifier, k.Paikka);
    Application->ProcessMessages();
    return true;
  }

  // A key pressed where the focus is in W's window.
  void Nappain(QWidget* W, Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
    QWidget* f = W->window()->focusWidget();
    QTest::keyClick(f ? f : W, Key, Mods);
    Application->ProcessMessages();
  }

  static bool Fokuksessa(QWidget* W) {
    QWidget* f = W->window()->focusWidget();
    return f && (f == W || W->isAncestorOf(f));
  }

  QString KaytaValinta(TCustomCheckBox* c) {
    QPointer<QWidget> w = c->Widget();
    QPoint p = w->rect().center();
    if (auto* q = qobject_cast<QCheckBox*>(w)) {
      QStyleOptionButton o;
      o.initFrom(q);
      p = q->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, q).center();
    }
    const TCheckBoxState ennen = c->State();
    if (!Napsauta(w, p)) return {};
    if (!w || !Auki(*FIkkuna)) return {};
    if (c->State() == ennen) return QStringLiteral("a click on its box leaves it as it was");
    // Back as it was, for the controls after it.
    if (!Vastasi() && w->isVisible() && w->isEnabled()) Napsauta(w, p);
    return {};
  }

  QString KaytaRadio(TRadioButton* c) {
    // Choosing the choice already made changes nothing, rightly.
    if (c->Checked()) return {};
    QPointer<QWidget> w = c->Widget();
    QPoint p = w->rect().center();
    if (auto* q = qobject_cast<QRadioButton*>(w)) {
      QStyleOptionButton o;
      o.initFrom(q);
      p = q->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, q).center();
    }
    TRadioButton* valittu = nullptr;
    if (TWinControl* vanhempi = c->Parent())
      for (int i = 0; i < vanhempi->ControlCount(); ++i)
        if (auto* r = dynamic_cast<TRadioButton*>(vanhempi->Controls(i)); r && r->Checked()) valittu = r;
    QPointer<QWidget> valitunWidget = valittu ? valittu->Widget() : nullptr;
    if (!Napsauta(w, p)) return {};
    if (!w || !Auki(*FIkkuna)) return {};
    if (!c->Checked()) return QStringLiteral("a click on it does not choose it");
    if (!Vastasi() && valitunWidget && valitunWidget->isVisible() && valitunWidget->isEnabled()) {
      QPoint vp = valitunWidget->rect().center();
      if (auto* q = qobject_cast<QRadioButton*>(valitunWidget)) {
        QStyleOptionButton o;
        o.initFrom(q);
        vp = q->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, q).center();
      }
      Napsauta(valitunWidget, vp);
    }
    return {};
  }

  QString KaytaLista(TCheckListBox* c) {
    auto* lista = qobject_cast<QListWidget*>(c->Widget());
    if (!lista) return {};
    int rivi = -1;
    for (int i = 0; i < c->Count() && rivi < 0; ++i)
      if (c->ItemEnabled(i) && !c->Header(i)) rivi = i;
    if (c->Count() == 0) return QStringLiteral("has no rows");
    if (rivi < 0) return {};
    QListWidgetItem* item = lista->item(rivi);
    lista->scrollToItem(item);
    QStyleOptionViewItem o;
    o.initFrom(lista);
    o.rect = lista->visualItemRect(item);
    o.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect ruutu = lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, lista);
    QPointer<QListWidget> l = lista;
    const TCheckBoxState ennen = c->State(rivi);
    const QString teksti = c->Items()->Strings(rivi);
    if (!Napsauta(lista->viewport(), ruutu.center())) return {};
    if (!l || !Auki(*FIkkuna)) return {};
    if (Vastasi()) return {};
    if (rivi >= c->Count() || c->State(rivi) == ennen)
      return QStringLiteral("a click on the box of \"%1\" does not tick it").arg(Siisti(teksti));
    if (!Fokuksessa(lista)) return QStringLiteral("a click on the box of \"%1\" leaves the focus elsewhere").arg(Siisti(teksti));
    if (Loyda(kEiValilyontia, *FIkkuna, Nimi(c))) return {};
    const TCheckBoxState tiukattu = c->State(rivi);
    Nappain(lista, Qt::Key_Space);
    if (!l || !Auki(*FIkkuna) || Vastasi()) return {};
    if (rivi >= c->Count() || c->State(rivi) == tiukattu)
      return QStringLiteral("Space does not toggle \"%1\"").arg(Siisti(teksti));
    return {};
  }

  // A click on the combo's arrow; true when its list opened.
  bool Avaa(QComboBox* q) {
    QStyleOptionComboBox o;
    o.initFrom(q);
    o.editable = q->isEditable();
    o.subControls = QStyle::SC_All;
    const QRect nuoli = q->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, q);
    if (!Napsauta(q, nuoli.center())) return false;
    return q->view() && q->view()->isVisible();
  }

  // Item I of the combo's open list picked with the arrow keys and Enter,
  // as a person does in a list open before them (a click there would first
  // wait out the double-click time in which the list ignores the release
  // of the click that opened it); true when the list closed.
  bool Valitse(QComboBox* q, int I) {
    QPointer<QAbstractItemView> v = q->view();
    for (int k = 0; k < 100 && v && v->isVisible() && v->currentIndex().row() != I; ++k) {
      QTest::keyClick(v, v->currentIndex().row() < I ? Qt::Key_Down : Qt::Key_Up);
      Application->ProcessMessages();
    }
    if (!v || !v->isVisible()) return false;
    QTest::keyClick(v, Qt::Key_Return);
    Application->ProcessMessages();
    return !v || !v->isVisible();
  }

  void SuljeLista(QComboBox* q) {
    if (q->view() && q->view()->isVisible()) {
      QTest::keyClick(q->view(), Qt::Key_Escape);
      Application->ProcessMessages();
    }
    if (q->view() && q->view()->isVisible()) q->hidePopup();
  }

  QString KaytaYhdistelma(TCustomComboBox* c) {
    QPointer<QComboBox> q = qobject_cast<QComboBox*>(c->Widget());
    if (!q) return {};
    const int alku = q->currentIndex();
    const QString ennen = c->Text();
    // A combo may fill its list as it opens.
    if (!Avaa(q)) {
      if (!FEste.isEmpty() || !q || !Auki(*FIkkuna) || Vastasi()) return {};
      return q->count() == 0 ? QStringLiteral("its list is empty")
                             : QStringLiteral("a click on its arrow does not open its list");
    }
    if (q->count() == 0) {
      SuljeLista(q);
      return QStringLiteral("its list is empty");
    }
    const int kohde = q->count() < 2 ? 0 : alku == 1 ? 0 : 1;
    const QString kohteenTeksti = q->itemText(kohde);
    if (!Valitse(q, kohde)) {
      SuljeLista(q);
      return QStringLiteral("its list stays open after a click on \"%1\"").arg(Siisti(kohteenTeksti));
    }
    if (!q || !Auki(*FIkkuna)) return {};
    if (c->Text() == ennen && q->count() >= 2 && kohteenTeksti != ennen)
      return QStringLiteral("picking \"%1\" does not show it").arg(Siisti(kohteenTeksti));
    // Back as it was, for the controls after it, by the arrow keys.
    for (int k = 0; k < 50 && q && !Vastasi() && alku >= 0 && alku < q->count() && q->currentIndex() != alku &&
                    q->isVisible() && q->isEnabled() && Auki(*FIkkuna);
         ++k) {
      QTest::keyClick(q, q->currentIndex() > alku ? Qt::Key_Up : Qt::Key_Down);
      Application->ProcessMessages();
    }
    return {};
  }

  QString KaytaMuokkaus(TCustomEdit* c) {
    QPointer<QWidget> w = c->Widget();
    if (c->MaxLength() > 0 && c->Text().size() >= c->MaxLength()) return {};
    QWidget* kohde = w;
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) kohde = t->viewport();
    if (!Napsauta(kohde, kohde->rect().center())) return {};
    if (!w || !Auki(*FIkkuna) || Vastasi()) return {};
    if (!Fokuksessa(w)) return QStringLiteral("a click on it does not put the caret in it");
    const QString ennen = c->Text();
    const bool muistio = qobject_cast<QPlainTextEdit*>(w) != nullptr;
    Nappain(w, Qt::Key_End, muistio ? Qt::ControlModifier : Qt::NoModifier);
    Nappain(w, Qt::Key_5);
    if (!w || !Auki(*FIkkuna) || Vastasi()) return {};
    if (c->Text() == ennen) return QStringLiteral("a typed \"5\" does not show");
    Nappain(w, Qt::Key_Backspace);
    return {};
  }

  // A tab scrolled out of a row of tabs too long for its control comes
  // into view by clicks on the row's arrow buttons.
  void NaytaValilehti(TCustomTabControl* t, int I) {
    auto* rivi = t->Widget()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!rivi || I >= rivi->count()) return;
    for (int k = 0; k < 50; ++k) {
      const QRect r = rivi->tabRect(I);
      QToolButton* vasen = nullptr;
      QToolButton* oikea = nullptr;
      int raja = rivi->width();
      for (QToolButton* b : rivi->findChildren<QToolButton*>()) {
        if (!b->isVisible()) continue;
        raja = std::min(raja, b->geometry().left());
        (b->arrowType() == Qt::LeftArrow ? vasen : oikea) = b;
      }
      QToolButton* nuoli = r.left() < 0 ? vasen : r.right() >= raja ? oikea : nullptr;
      if (!nuoli || !nuoli->isEnabled()) return;
      QTest::mouseClick(nuoli, Qt::LeftButton, Qt::NoModifier, nuoli->rect().center());
      Application->ProcessMessages();
    }
  }

  void KaytaValilehdet(TCustomTabControl* t) {
    QPointer<QWidget> w = t->Widget();
    const int alku = t->ShownTab();
    const int maara = t->TabCount();
    bool kaytetty = false;
    for (int i = 0; i < maara; ++i) {
      if (!w || !Auki(*FIkkuna)) return;
      if (i == t->ShownTab() || i >= t->TabCount()) continue;
      const QString nimi = QStringLiteral("%1 ▸ tab \"%2\" of \"%3\"").arg(IkkunanNimi(*FIkkuna), Siisti(t->TabText(i)), Nimi(t));
      NaytaValilehti(t, i);
      const TRect r = t->TabRect(i);
      if (r.Width() <= 0 || r.Height() <= 0) {
        Ulottumattomat << nimi + QStringLiteral(": has no place");
        continue;
      }
      const TPoint g = t->ClientToScreen(r.CenterPoint());
      const std::vector<TCustomForm*> ennen = Lomakkeet();
      FKysymyksia = FK.Kayttaja.Maara();
      FEste.clear();
    FPiilossa = false;
      const bool napsautettu = Napsauta(w, w->mapFromGlobal(QPoint(g.X, g.Y)));
      SuljeUudet(ennen);
      if (!napsautettu) {
        if (FPiilossa) continue;
        Ulottumattomat << nimi + QStringLiteral(": ") + FEste;
        continue;
      }
      if (!kaytetty) ++Kaytetyt;
      kaytetty = true;
      if (!w || !Auki(*FIkkuna)) return;
      auto* sivut = dynamic_cast<TPageControl*>(t);
      const bool nakyy = t->ShownTab() == i && (!sivut || (sivut->ActivePage() && sivut->ActivePage()->Showing()));
      if (!nakyy) {
        if (!Vastasi()) Hiljaiset << nimi + QStringLiteral(": a click on it does not show it");
        continue;
      }
      KaytaKaikki(t);
    }
    // Back to the tab it showed.
    if (w && Auki(*FIkkuna) && alku >= 0 && alku < t->TabCount() && t->ShownTab() != alku) {
      NaytaValilehti(t, alku);
      const TRect r = t->TabRect(alku);
      const TPoint g = t->ClientToScreen(r.CenterPoint());
      const std::vector<TCustomForm*> ennen = Lomakkeet();
      Napsauta(w, w->mapFromGlobal(QPoint(g.X, g.Y)));
      SuljeUudet(ennen);
    }
  }

  // Windows a control opened: closed as their close box would, register
  // windows freed.
  void SuljeUudet(const std::vector<TCustomForm*>& Ennen) {
    for (int kierros = 0; kierros < 20; ++kierros) {
      TCustomForm* uusi = nullptr;
      for (TCustomForm* f : Lomakkeet())
        if (f->Visible() && std::find(Ennen.begin(), Ennen.end(), f) == Ennen.end()) uusi = f;
      if (!uusi) return;
      if (auto* r = dynamic_cast<TCustomRekRuutu*>(uusi)) {
        r->SetForceClose(true);
        delete r;
      } else {
        uusi->Close();
        Application->ProcessMessages();
        if (Screen->HasForm(uusi) && uusi->Visible()) uusi->Hide();
      }
      Application->ProcessMessages();
    }
  }

  // The user's last word on a modal window: one closed by a control is let
  // go, one with a Cancel button is closed by Esc. True when it closed.
  bool SuljeEscilla(TCustomForm& W) {
    if (W.ModalResult() != mrNone) {
      W.CloseModal();
      if (W.ModalResult() != mrNone) return true;
    }
    TButton* peruuta = nullptr;
    std::function<void(TControl*)> etsi = [&](TControl* c) {
      if (!c->Visible() || peruuta) return;
      if (auto* b = dynamic_cast<TButton*>(c); b && b->Cancel() && b->Enabled()) peruuta = b;
      if (auto* p = dynamic_cast<TWinControl*>(c))
        for (int i = 0; i < p->ControlCount(); ++i) etsi(p->Controls(i));
    };
    etsi(&W);
    if (!peruuta || !W.HandleAllocated()) return false;
    const QString avain = Avain(W);
    const QString nimi = QStringLiteral("%1 ▸ Esc").arg(IkkunanNimi(W));
    const int kysymyksia = FK.Kayttaja.Maara();
    // A memo keeps Esc as it keeps Enter: a person leaves it with Tab.
    QWidget* fokus = W.Widget()->window()->focusWidget();
    if (auto* m = dynamic_cast<TMemo*>(fokus ? TControl::FromWidget(fokus) : nullptr); m && m->WantReturns())
      Nappain(W.Widget(), Qt::Key_Tab);
    Nappain(W.Widget(), Qt::Key_Escape);
    if (W.ModalResult() != mrNone) {
      W.CloseModal();
      if (W.ModalResult() != mrNone) return true;
    }
    if (FK.Kayttaja.Maara() == kysymyksia && FEscHiljaiset.insert(avain).second)
      Hiljaiset << nimi + QStringLiteral(": does not close it (its Cancel button \"%1\")").arg(Siisti(peruuta->Caption()));
    return false;
  }

  TKomentoKierros& FK;
  QPoint FKursori;
  TCustomForm* FIkkuna = nullptr;
  std::set<QString> FAvaimet, FEscHiljaiset;
  std::map<QString, QString> FNimet;
  std::set<QWidget*> FKaytetyt;
  std::map<std::string, int> FLajeittain;
  int FTauko = 0;
  int FKysymyksia = 0;
  QString FEste;
  bool FPiilossa = false;
};

// The registers in parts, as the command walk, so that each part stays
// short on a loaded machine; the last part walks the main screen's own
// actions.
constexpr int kRekisteriOsia = 6;

class KayttoKierrosOsaTest : public KomentoKierrosTest, public ::testing::WithParamInterface<int> {};

void Tarkista(const TKayttoKierros& k) {
  std::printf("%s", qPrintable(k.Raportti()));
  if (!k.Ulottumattomat.isEmpty())
    std::printf("Out of reach:\n%s\n", qPrintable(k.Ulottumattomat.join(QLatin1Char('\n'))));
  EXPECT_TRUE(k.Kattamattomat().isEmpty()) << "Windows of the menu walk whose controls were not used:\n"
                                           << k.Kattamattomat().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(k.Hiljaiset.isEmpty()) << "Controls that do not answer a person:\n"
                                     << k.Hiljaiset.join(QLatin1Char('\n')).toStdString();
}

TEST_P(KayttoKierrosOsaTest, EveryControlOfEveryRegisterWindowAnswersRealInput) {
  TIsoPaaruutu& f = KirjauduPaakayttajana();
  ASSERT_GE(f.PaaruutuMode(), prOnlySelkar);
  TKomentoKierros kierros(&f, FServer);
  TKayttoKierros kaytto(kierros);
  if (GetParam() < kRekisteriOsia)
    KayRekisterit(f, kierros, GetParam(), kRekisteriOsia);
  else
    KayToiminnot(f, kierros);
  Tarkista(kaytto);
}

INSTANTIATE_TEST_SUITE_P(KayttoKierros, KayttoKierrosOsaTest, ::testing::Range(0, kRekisteriOsia + 1));

constexpr int kVakriOsia = 2;

class KayttoKierrosVakriTest : public KomentoKierrosVakriTest, public ::testing::WithParamInterface<int> {};

TEST_P(KayttoKierrosVakriTest, EveryControlOfEveryTimetablingWindowAnswersRealInput) {
  AvaaDemoKoulu();
  if (HasFatalFailure()) return;
  TKomentoKierros kierros(FForm, FServer);
  TKayttoKierros kaytto(kierros);
  KayVakri(kierros, GetParam(), kVakriOsia);
  Tarkista(kaytto);
}

INSTANTIATE_TEST_SUITE_P(KayttoKierros, KayttoKierrosVakriTest, ::testing::Range(0, kVakriOsia));

}  // namespace kayttokierros
