/*
 * Builds and runs a modal grid of fifteen rows in which work-time types are typed and then sent to
 * the server for each chosen teacher. The caller sets the school and the teacher list before
 * showing, because FormShow reads both for the title, the visible columns and the size. The column
 * controls hold the state between events: HandleLineExit parses them, recomputes them and writes
 * them back, and the fill and clear paths end in it too. Saving turns the named rows into minutes
 * with Rivit, asks for a confirmation and adds them one teacher at a time.
 */
#include "vakri/basedata/VakriLisaaTALajejaForm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/Juppari.h"
#include "controls/enhctrls.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "controls/FormUtil.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriHaeForm.h"

namespace {

constexpr int TlIkoniKysymys = 32514;
constexpr int TlIkoniVaroitus = 32515;
constexpr int TlIkoniInfo = 32516;

// Two decimals, the same precision HandleLineExit rounds to when it checks whether a percentage
// cell still matches its hours.
QString TlPros(double X) { return FloatToStrF(X, ffFixed, 7, 2); }

// A Korkeus of 0 leaves the height alone; the alClient panels pass it because the alignment sizes
// them.
TPanel* TlPaneeli(TWinControl* Parent, TComponent* Owner, TAlign Align, int Korkeus) {
  auto* p = new TPanel(Owner);
  p->SetParent(Parent);
  if (Korkeus > 0) p->SetHeight(Korkeus);
  p->SetAlign(Align);
  p->SetBevelOuter(bvNone);
  p->SetCaption(QString());
  return p;
}

}  // namespace

// Builds the controls in dependency order: panels, name column, number columns to its right, then
// the totals under those. They are created with the dialog as owner, and no code here deletes
// them. Button and menu captions are set again from the localized texts in FormShow.
TLisaaTALajejaDlg::TLisaaTALajejaDlg(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Lisää työaikalajeja"));
  SetBorderStyle(bsDialog);
  AlaPaneeli = TlPaneeli(this, this, alBottom, ScaleByDpi(40));
  Tallenna = new TButton(this);
  Tallenna->SetParent(AlaPaneeli);
  Tallenna->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ScaleByDpi(90), ScaleByDpi(25));
  Tallenna->SetCaption(QStringLiteral("Tallenna"));
  Tallenna->OnClick = [this](TObject* S) { TallennaClick(S); };
  Hylkaa = new TButton(this);
  Hylkaa->SetParent(AlaPaneeli);
  Hylkaa->SetBounds(ScaleByDpi(104), ScaleByDpi(8), ScaleByDpi(90), ScaleByDpi(25));
  Hylkaa->SetCaption(QStringLiteral("Hylkää"));
  Hylkaa->OnClick = [this](TObject* S) { HylkaaClick(S); };
  Hylkaa->SetCancel(true);
  Tausta = TlPaneeli(this, this, alClient, 0);
  Yhteensa = TlPaneeli(Tausta, this, alBottom, ScaleByDpi(30));
  YlaPaneeli = TlPaneeli(Tausta, this, alClient, 0);

  // FormCreate
  FMargin = ScaleByDpi(5);
  // Must exist before the number columns, which take it as their leader and start from its top and
  // right edge. Its lines are set before SetBounds, which keeps the height the control has by
  // then.
  FNimi = new TQuorFreeNimiListaBox(this);
  FNimi->SetParent(YlaPaneeli);
  FNimi->SetCaption(LocText(10963, QStringLiteral("Työaikalaji")));
  FNimi->SetKentta(1);
  FNimi->SetMaxLines(Riveja);
  FNimi->SetLines(Riveja);
  FNimi->SetBounds(FMargin, FMargin, ScaleByDpi(220), FNimi->Height());
  // One entry per number column: where to store the control, its caption and its field number,
  // which continues from the name column's 1. The order is the left-to-right order on screen.
  struct {
    TQuorEdit** Sarake;
    int Teksti;
    const char* Oletus;
    int Kentta;
  } sarakkeet[] = {
      {&FTavoite, 10981, "Tavoite (h)", 2},      {&FSidottu, 11536, "Sidottu (h)", 3},
      {&FSitomaton, 18102, "Sitomaton (h)", 4},  {&FSaantelematon, 18103, "Sääntelem. (h)", 5},
      {&FSidottuPros, 11727, "Sidottu (%)", 6},  {&FSitomatonPros, 18100, "Sitomaton (%)", 7},
  };
  int x = FNimi->Left() + FNimi->Width() + FMargin;
  for (const auto& s : sarakkeet) {
    auto* e = new TQuorEdit(this);
    e->SetParent(YlaPaneeli);
    e->SetCaption(LocText(s.Teksti, QString::fromUtf8(s.Oletus)));
    e->SetKentta(s.Kentta);
    e->SetMaxLines(Riveja);
    e->SetLines(Riveja);
    e->SetLeader(FNimi);
    e->SetBounds(x, FNimi->Top(), ScaleByDpi(78), e->Height());
    x += e->Width() + FMargin;
    *s.Sarake = e;
  }
  // FSaantelematon is left out because it is not typed into: HandleLineExit derives it as target
  // minus bound minus unbound, and it is disabled below.
  for (TQuorEdit* e : {FTavoite, FSidottu, FSitomaton, FSidottuPros, FSitomatonPros}) {
    e->OnLineExit = [this](TObject* S) { HandleLineExit(S); };
    e->OnFocus = [this](TObject* S) { HandleFocus(S); };
  }
  FSaantelematon->PaintDisableCaption = true;
  FSaantelematon->PaintDisableControl = true;
  FSaantelematon->EnableControl(false);

  TEdit** yht[] = {&TavoiteYht, &SidottuYht, &SitomatonYht, &SaantelematonYht, &SidottuProsYht, &SitomatonProsYht};
  // Built after the loop above has filled the members, and in the same order as yht, so total i
  // lines up with column i. Both panels span the width of Tausta, so a column's Left is valid
  // inside Yhteensa as well.
  TQuorEdit* sar[] = {FTavoite, FSidottu, FSitomaton, FSaantelematon, FSidottuPros, FSitomatonPros};
  for (int i = 0; i < 6; ++i) {
    *yht[i] = new TEdit(this);
    (*yht[i])->SetParent(Yhteensa);
    (*yht[i])->SetReadOnly(true);
    (*yht[i])->SetBounds(sar[i]->Left(), ScaleByDpi(4), sar[i]->Width(), ScaleByDpi(21));
  }
  Tyhjaa = new TButton(this);
  Tyhjaa->SetParent(Yhteensa);
  Tyhjaa->SetBounds(FMargin, ScaleByDpi(3), ScaleByDpi(90), ScaleByDpi(23));
  Tyhjaa->SetCaption(QStringLiteral("Tyhjää"));
  Tyhjaa->OnClick = [this](TObject* S) { TyhjaaClick(S); };
  // The list is rebuilt on each request, so a name typed in one row drops out of the later offers.
  // Numero carries the position among the school's choices, not the position in this shortened
  // list.
  FNimi->SetOnGetList([this](const QString&, const QString&, const QString&, const QString&, int32_t,
                              TPikaHakuOsumat& Lista) {
    Lista.clear();
    for (auto& [nro, nimi] : NimiLista()) {
      TPikaHakuOsuma o;
      o.Numero = nro;
      o.Nimi = nimi;
      Lista.push_back(o);
    }
  });

  MainMenu1 = new TMainMenu(this);
  ToiminnotMenu = new TMenuItem(this);
  ToiminnotMenu->SetCaption(QStringLiteral("Lisätoiminnot"));
  ToiminnotMenu->OnClick = [this](TObject* S) { ToiminnotMenuClick(S); };
  MainMenu1->Items()->Add(ToiminnotMenu);
  KopioiMenu = new TMenuItem(this);
  KopioiMenu->SetCaption(QStringLiteral("Hae opettajan työaikalajit pohjaksi..."));
  KopioiMenu->OnClick = [this](TObject* S) { KopioiMenuClick(S); };
  ToiminnotMenu->Add(KopioiMenu);
  SetMenu(MainMenu1);
  OnShow = [this](TObject* S) { FormShow(S); };
}

TLisaaTALajejaDlg::~TLisaaTALajejaDlg() = default;

// A row for which Edit gives null reads as empty, so callers can loop up to Riveja without
// checking.
QString TLisaaTALajejaDlg::Solu(TQuorEdit* Sarake, int I) {
  TEdit* e = Sarake->Edit(I);
  return e ? e->Text().trimmed() : QString();
}

void TLisaaTALajejaDlg::AsetaSolu(TQuorEdit* Sarake, int I, const QString& Teksti) {
  if (TEdit* e = Sarake->Edit(I)) e->SetText(Teksti);
}

QString TLisaaTALajejaDlg::NimiRivi(int I) const { return FNimi->GetLineText(I).trimmed(); }

void TLisaaTALajejaDlg::FormShow(TObject*) {
  QString otsikko = LocText(11023, QStringLiteral("Työaikalajien lisääminen"));
  const int n = FOpettajat ? FOpettajat->Count() : 0;
  if (n == 1) {
    if (auto* o = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(FOpettajat->Items(0))))
      otsikko += QStringLiteral(": ") + o->Caption();
  } else if (n > 1) {
    otsikko += QStringLiteral(": (") +
               QString(LocText(11024, QStringLiteral("%d opettajaa"))).replace(QLatin1String("%d"), QString::number(n)) +
               QStringLiteral(")");
  }
  SetCaption(otsikko);
  Tallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  Tyhjaa->SetCaption(LocText(55, QStringLiteral("Tyhjää")));
  ToiminnotMenu->SetCaption(LocText(97, QStringLiteral("Lisätoiminnot")));
  KopioiMenu->SetCaption(LocText(11025, QStringLiteral("Hae opettajan työaikalajit pohjaksi")) + QStringLiteral("..."));
  // Without a school, or with the mode off, the name and target columns remain. The hidden columns
  // keep their cells and are still computed.
  const bool moodit = FKoulu && FKoulu->IsTAMoodiSeurantaKaytossa();
  TControl* piilotettavat[] = {FSidottu, FSitomaton, FSaantelematon, FSidottuPros, FSitomatonPros,
                               SidottuYht, SitomatonYht, SaantelematonYht, SidottuProsYht, SitomatonProsYht};
  for (TControl* c : piilotettavat) c->SetVisible(moodit);
  LaskeRivit();
  // The rightmost visible column decides the width of the window.
  TQuorEdit* oikein = moodit ? FSitomatonPros : FTavoite;
  SetClientWidth(oikein->Left() + oikein->Width() + FMargin + 2 * Tausta->Left() + ScaleByDpi(5));
  SetClientHeight(FNimi->Height() + AlaPaneeli->Height() + Yhteensa->Height() + ScaleByDpi(20));
}

// Empties a cell that holds zero on entry so that typing starts from a blank. Text with a colon is
// read as hours and minutes, so 0:00 counts as zero; other text falls back to 0 when it is no
// number, and is then emptied as well. HandleLineExit writes the zero back if the row has other
// content.
void TLisaaTALajejaDlg::HandleFocus(TObject* Sender) {
  auto tyhjenna = [](TEdit* rivi) {
    const QString t = rivi->Text().trimmed();
    const bool nolla = t.contains(QLatin1Char(':')) ? StrToMinuutit(t) == 0 : StrToFloatDef(t, 0) == 0;
    if (nolla) rivi->SetText(QString());
  };
  // The column reports the row's own edit as the one entered.
  if (auto* rivi = dynamic_cast<TEdit*>(Sender)) {
    tyhjenna(rivi);
    return;
  }
  auto* e = dynamic_cast<TQuorEdit*>(Sender);
  if (!e) return;
  for (int i = 0; i < Riveja; ++i) {
    TEdit* rivi = e->Edit(i);
    if (rivi && rivi->Focused()) tyhjenna(rivi);
  }
}

// Sender decides which side leads: an hours column recomputes the percentages, a percentage column
// recomputes the hours. The pass covers the whole grid, not just the row that was left, because
// the totals are summed in it.
void TLisaaTALajejaDlg::HandleLineExit(TObject* Sender) {
  const bool tunneista = Sender == nullptr || Sender == FTavoite || Sender == FSidottu || Sender == FSitomaton;
  const bool osuudesta = Sender == FSidottuPros || Sender == FSitomatonPros;
  double yhtT = 0, yhtS = 0, yhtU = 0, yhtR = 0;
  for (int i = 0; i < Riveja; ++i) {
    const QString tT = Solu(FTavoite, i), tS = Solu(FSidottu, i), tU = Solu(FSitomaton, i);
    const QString tSp = Solu(FSidottuPros, i), tUp = Solu(FSitomatonPros, i);
    // An unused row stays blank instead of being filled with zeros. The derived column is not part
    // of the test, since a leftover value there does not make the row used.
    if (tT.isEmpty() && tS.isEmpty() && tU.isEmpty() && tSp.isEmpty() && tUp.isEmpty()) {
      AsetaSolu(FSaantelematon, i, QString());
      continue;
    }
    const double T = StrToMinuutit(tT);
    double S = StrToMinuutit(tS);
    double U = StrToMinuutit(tU);
    double R = StrToMinuutit(Solu(FSaantelematon, i));
    double Sp = StrToFloatDef(tSp, 0);
    double Up = StrToFloatDef(tUp, 0);
    // Shares need a target to relate to. Without one the row is just reformatted and adds nothing
    // to the totals.
    if (T > 0) {
      // Percentages are shares of the part of the target that is bound or unbound, T - R. When R
      // equals T that part would be 0, so the whole target is used: with T = 600 and no other
      // hours, typing 60 % bound gives 360 and 240 minutes.
      auto pohja = [&]() { return T != R ? T - R : T; };
      auto osuus = [&](double X) { return X == 0 || T == 0 ? 0.0 : X / pohja() * 100; };
      auto tunnit = [&](double P, double Nyt) {
        if (P == 0 || T == 0) return 0.0;
        // A percentage that is just the rounded share of the current minutes leaves them as they
        // are. With 100 of 300 minutes the cell shows 33.33, and converting that back would give
        // 99.99.
        if (P == RoundToDecimals(osuus(Nyt), 2)) return Nyt;
        return P / 100 * pohja();
      };
      if (tunneista) {
        // R is set before the shares because pohja reads it by reference. With T = 600, S = 300
        // and U = 100, R becomes 200, the base 400 and the shares 75 and 25.
        R = T - S - U;
        Sp = osuus(S);
        Up = osuus(U);
      } else if (osuudesta && S + Sp + U + Up > 0) {
        // The two percentages make up 100, so the one just left fixes the other. R still holds its
        // cell value here: T = 600, R = 200 and 50 % bound give 200 minutes to each side.
        if (Sender == FSidottuPros)
          Up = 100 - Sp;
        else
          Sp = 100 - Up;
        S = tunnit(Sp, S);
        U = tunnit(Up, U);
      }
      yhtT += T;
      yhtS += S;
      yhtU += U;
      yhtR += T - S - U;
    }
    AsetaSolu(FTavoite, i, MinuutitToStr(T, true));
    AsetaSolu(FSidottu, i, MinuutitToStr(S, true));
    AsetaSolu(FSitomaton, i, MinuutitToStr(U, true));
    AsetaSolu(FSidottuPros, i, TlPros(Sp));
    AsetaSolu(FSitomatonPros, i, TlPros(Up));
    // Taken from the final S and U, not from R, since the percentage branch may have moved them
    // while R still holds the old cell value.
    AsetaSolu(FSaantelematon, i, MinuutitToStr(T - S - U, true));
  }
  // d equals the bound and unbound minutes together, so the total percentages are weighted by
  // minutes, not averaged over rows. At 0 they show zero instead of dividing.
  const double d = yhtT - yhtR;
  TavoiteYht->SetText(MinuutitToStr(yhtT, true));
  SidottuYht->SetText(MinuutitToStr(yhtS, true));
  SitomatonYht->SetText(MinuutitToStr(yhtU, true));
  SaantelematonYht->SetText(MinuutitToStr(yhtR, true));
  SidottuProsYht->SetText(TlPros(d > 0 ? yhtS / d * 100 : 0));
  SitomatonProsYht->SetText(TlPros(d > 0 ? yhtU / d * 100 : 0));
}

// Names are compared as exact, untrimmed text. With the choices A, B and C and B already typed,
// the result is (0, A) and (2, C): the numbers keep their gaps.
std::vector<std::pair<int32_t, QString>> TLisaaTALajejaDlg::NimiLista() const {
  std::vector<std::pair<int32_t, QString>> lista;
  if (!FKoulu) return lista;
  const std::unique_ptr<TSafeStringList> vaihtoehdot = FKoulu->TALajiVaihtoehdot();
  QStringList kirjoitetut;
  for (int i = 0; i < Riveja; ++i) kirjoitetut << FNimi->GetLineText(i);
  for (int i = 0; vaihtoehdot && i < vaihtoehdot->Count(); ++i)
    if (!kirjoitetut.contains(vaihtoehdot->Strings(i))) lista.emplace_back(i, vaihtoehdot->Strings(i));
  return lista;
}

void TLisaaTALajejaDlg::ToiminnotMenuClick(TObject*) {
  KopioiMenu->SetEnabled(FKoulu && FKoulu->TALajit() && FKoulu->TALajit()->Count() > 0);
}

void TLisaaTALajejaDlg::KopioiMenuClick(TObject*) {
  if (!FKoulu) return;
  // Offers just the teachers who have at least one type. The list is local and the search form
  // gets its address, so the form is deleted before this method returns.
  TSafeTList opettajat;
  TSafeTList* kaikki = FKoulu->Opettajat();
  for (int i = 0; kaikki && i < kaikki->Count(); ++i) {
    auto* o = static_cast<TResurssi*>(kaikki->Items(i));
    if (o->TALajit() && o->TALajit()->Count() > 0) opettajat.Add(o);
  }
  auto* hae = new THaeForm(nullptr);
  hae->SetTag(7);
  hae->SetKoulu(FKoulu);
  hae->SetNaytettavat(&opettajat);
  hae->SetMoniValinta(false);
  hae->SetNakyvat(QStringLiteral("100000"));
  hae->SetHaeOppLk(false);
  hae->SetHaeLyhCap(true);
  hae->SetHakuLaji(1);
  hae->Init();
  CenterForm(hae, this);
  const bool ok = hae->ShowModal() == mrOk;
  // Read before the form is deleted. An accepted search without a result passes nullptr on, which
  // empties the rows, while a cancelled one leaves them as typed.
  TVakriBaseClass* valittu = ok ? hae->HakuRes() : nullptr;
  delete hae;
  if (!ok) return;
  TaytaOpettajalta(valittu);
  Tallenna->SetFocus();
}

void TLisaaTALajejaDlg::TaytaOpettajalta(TVakriBaseClass* Opettaja) {
  auto* ope = dynamic_cast<TResurssi*>(Opettaja);
  if (!ope) {
    TyhjaaClick(nullptr);
    return;
  }
  // Old content is cleared first, so a teacher with fewer types leaves nothing of it behind. Types
  // past Riveja are not taken. Just the hours are copied; LaskeRivit at the end derives the
  // percentages from them.
  for (TQuorEdit* e : {FTavoite, FSidottu, FSitomaton, FSaantelematon, FSidottuPros, FSitomatonPros})
    for (int i = 0; i < Riveja; ++i) AsetaSolu(e, i, QString());
  for (int i = 0; i < Riveja; ++i)
    if (auto* c = FNimi->Combo(i)) c->SetText(QString());
  TSafeTList* lajit = ope->TALajit();
  for (int i = 0; lajit && i < lajit->Count() && i < Riveja; ++i) {
    auto* laji = static_cast<TTALaji*>(lajit->Items(i));
    if (auto* c = FNimi->Combo(i)) c->SetText(laji->Caption());
    const TTavoiteTuntimaaraJako* t = laji->Tuntimaara()->Tavoite();
    AsetaSolu(FTavoite, i, MinuutitToStr(t->Yhteensa(), false));
    AsetaSolu(FSidottu, i, MinuutitToStr(t->Sidottu(), false));
    AsetaSolu(FSitomaton, i, MinuutitToStr(t->Sitomaton(), false));
    AsetaSolu(FSaantelematon, i, MinuutitToStr(t->Saantelematon(), false));
  }
  FNimi->SetLines(Riveja);
  for (TQuorEdit* e : {FTavoite, FSidottu, FSitomaton, FSaantelematon, FSidottuPros, FSitomatonPros}) e->SetLines(Riveja);
  LaskeRivit();
}

void TLisaaTALajejaDlg::LaskeRivit() { HandleLineExit(nullptr); }

void TLisaaTALajejaDlg::TyhjaaClick(TObject*) {
  for (int i = 0; i < Riveja; ++i) {
    if (auto* c = FNimi->Combo(i)) c->SetText(QString());
    for (TQuorEdit* e : {FTavoite, FSidottu, FSitomaton, FSaantelematon, FSidottuPros, FSitomatonPros})
      AsetaSolu(e, i, QString());
  }
  // Runs once the cells are blank, which brings the totals to zero.
  LaskeRivit();
}

// The name decides whether a row counts: hours without a name are left out, and a name without
// hours is kept. Percentages are not read, since HandleLineExit has already turned them into
// hours.
TTalajiArray TLisaaTALajejaDlg::Rivit() const {
  TTalajiArray rivit;
  for (int i = 0; i < Riveja; ++i) {
    const QString nimi = NimiRivi(i);
    if (nimi.isEmpty()) continue;
    rivit.push_back({nimi, StrToMinuutit(Solu(FTavoite, i)), StrToMinuutit(Solu(FSidottu, i)),
                     StrToMinuutit(Solu(FSitomaton, i))});
  }
  return rivit;
}

void TLisaaTALajejaDlg::TallennaClick(TObject*) {
  // Read once, before the question, so the rows listed there are the rows sent.
  const TTalajiArray rivit = Rivit();
  const QString otsikko = LocText(11023, QStringLiteral("Työaikalajien lisääminen"));
  // With no named row the dialog warns and stays open, since this return skips SetModalResult.
  if (rivit.empty()) {
    ShowOptionMessage(LocText(11026, QStringLiteral("Yhtään työaikalajia ei voida lisätä.")) + QStringLiteral("\r\n") +
                          LocText(11027, QStringLiteral("Tarkista syöttämäsi tiedot.")),
                      otsikko, nullptr, 0, false, TlIkoniVaroitus, this);
    return;
  }
  const int opettajia = FOpettajat ? FOpettajat->Count() : 0;
  QString kysymys = QString(LocText(11028, QStringLiteral("Tämä toiminto muodostaa työaikalajit valituille opettajille "
                                                          "(%d kpl). Haluatko tallentaa?")))
                        .replace(QLatin1String("%d"), QString::number(opettajia));
  const QString h = LocText(108, QStringLiteral("h"));
  for (const TTAlajiPala& r : rivit) {
    kysymys += QStringLiteral("\r\n");
    // A row without hours is listed by its name alone. For others the last figure is the
    // remainder: 600, 300 and 100 minutes leave 200.
    if (r.Tavoite + r.Sidottu + r.Sitomaton == 0) {
      kysymys += r.Nimi;
      continue;
    }
    auto osa = [&h](const QString& Nimi, int Min) { return Nimi + QLatin1Char(' ') + MinuutitToStr(Min, true) + h; };
    kysymys += r.Nimi + QStringLiteral(": \r\n  ") + osa(LocText(8369, QStringLiteral("Tavoite")), r.Tavoite) +
               osa(LocText(11549, QStringLiteral(", josta sidottua")), r.Sidottu) +
               osa(LocText(18114, QStringLiteral(", sitomatonta")), r.Sitomaton) +
               osa(LocText(18115, QStringLiteral(" ja sääntelemätöntä")), r.Tavoite - r.Sidottu - r.Sitomaton);
  }
  const int vastaus = OptionRequest(kysymys, otsikko, nullptr, 0, rqYesNo, false, TlIkoniKysymys, this);
  if (vastaus >= 0) {
    int lisatty = 0;
    int ohitettu = 0;
    TVuzir* vuzir = VuzirJuppari();
    if (vuzir) vuzir->ShowForm(this);
    try {
      TVakriKoulutManagerClient* talk = VakriTalk();
      for (size_t i = 0; i < rivit.size(); ++i) {
        const TTAlajiPala& r = rivit[i];
        // A name the school knows as a default is sent as an empty one, while the duplicate test
        // below still uses the name as typed.
        const QString nimi = FKoulu && FKoulu->IsTALajiNimiOletus(r.Nimi) ? QString() : r.Nimi;
        for (int j = 0; j < opettajia; ++j) {
          auto* ope = dynamic_cast<TResurssi*>(static_cast<TObject*>(FOpettajat->Items(j)));
          if (!ope) continue;
          if (ope->FindTALaji(r.Nimi)) {
            ++ohitettu;
            continue;
          }
          if (talk && FKoulu &&
              talk->AddTALaji(FKoulu->KouluId(), nimi, ope->Idx(), r.Tavoite, r.Sidottu, r.Sitomaton)) {
            // Runs after each accepted type, before the next FindTALaji looks at a teacher.
            VakriUpdateNow();
            ++lisatty;
          } else {
            ++ohitettu;
          }
        }
        // Progress counts rows, not teachers: four rows report 0, 25, 50 and 75. The casts keep
        // the division from truncating to 0.
        if (vuzir) vuzir->SetProsentti(static_cast<int32_t>(Round(double(i) / double(rivit.size()) * 100)));
      }
    } catch (...) {
      // The progress window is taken down before the exception travels on, otherwise it would stay
      // up.
      if (vuzir) vuzir->HideForm();
      throw;
    }
    if (vuzir) vuzir->HideForm();
    QString viesti = QString(LocText(11029, QStringLiteral("Uusia työaikalajeja lisättiin %d kpl.")))
                         .replace(QLatin1String("%d"), QString::number(lisatty));
    if (ohitettu > 0)
      viesti += QStringLiteral("\r\n\r\n") +
                QString(LocText(11030, QStringLiteral("Työaikalajeja, jotka löytyivät jo opettajalta, ei lisätty. (%d kpl)")))
                    .replace(QLatin1String("%d"), QString::number(ohitettu));
    ShowOptionMessage(viesti, LocText(2921, QStringLiteral("Tallennus suoritettu")), nullptr, 0, false,
                      lisatty > 0 ? TlIkoniInfo : TlIkoniVaroitus, this);
  }
  SetModalResult(mrYes);
}

void TLisaaTALajejaDlg::HylkaaClick(TObject*) { SetModalResult(mrNo); }
