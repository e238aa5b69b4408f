#include "controls/ValLista.h"

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"
#include "platform/StringList.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

const QString ValListaHakuMerkki = QStringLiteral("@^@");

// The printout kind of the summary callers as a search line.
QString ValListaTulosteLaji(int32_t HakuNro) {
  static const char* const lajit[] = {"jakauma", "arvyht", "valyht", "poisyht", "tilasto", "kaytyht", "csv"};
  if (HakuNro < 1 || HakuNro > 7) return QStringLiteral("none");
  return QStringLiteral("K3=\"%1\"").arg(QLatin1String(lajit[HakuNro - 1]));
}

QString ValListaTrimRight(const QString& S) {
  qsizetype n = S.size();
  while (n > 0 && S.at(n - 1).isSpace()) --n;
  return S.left(n);
}

}  // namespace

TValLista::TValLista(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, ScaleByDpi(200), ScaleByDpi(300));

  FValLista = new TNumListBox(this);
  FValLista->SetName(QStringLiteral("ValLista"));
  FValLista->SetParent(this);
  FValLista->OnClick = [this](TObject* s) { ListaClick(s); };
  FValLista->OnDblClick = [this](TObject* s) { ListaDblClick(s); };
  // Enter on a row of the list accepts it as a double click does.
  FValLista->OnKeyDown = [this](TObject*, TVirtualKey& k, TShiftState) {
    if (k != VK_RETURN) return;
    k = 0;
    Valitse();
  };

  FRivi = new TEdit(this);
  FRivi->SetName(QStringLiteral("Rivi"));
  FRivi->SetParent(this);
  FRivi->SetAutoSelect(false);
  FRivi->OnChange = [this](TObject* s) { RiviChange(s); };
  FRivi->OnKeyPress = [this](TObject* s, QChar& k) { RiviKeyPress(s, k); };
  FRivi->OnKeyUp = [this](TObject* s, TVirtualKey& k, TShiftState sh) { RiviKeyUp(s, k, sh); };
  Asettele();
}

TValLista::~TValLista() = default;

void TValLista::Resize() {
  TCustomControl::Resize();
  Asettele();
}

void TValLista::FontChanged() {
  TCustomControl::FontChanged();
  Asettele();
}

void TValLista::Asettele() {
  if (!FValLista || !FRivi) return;
  const int listaH = std::max(0, Height() - FRivi->Height() - ScaleByDpi(3));
  FValLista->SetBounds(0, 0, Width(), listaH);
  FRivi->SetBounds(0, listaH + ScaleByDpi(2), Width(), FRivi->Height());
}

void TValLista::SetSorted(bool Value) {
  FSorted = Value;
  FValLista->SetSorted(Value);
}

void TValLista::SetHakuRivi(const QString& Value) {
  FHakuRivi = Value;
  HaeHaku(0, FHakuRivi);
}

QString TValLista::MuodostaHakurivi(const QString& Rivi, int32_t Koulu) const {
  QString line = Rivi;
  QString lisaEhto;
  if (FKanta.toLower().contains(QLatin1String(".tul"))) {
    lisaEhto = line;
    line.clear();
    if (!FAllChosen) {
      if (TulEditCheck && ListCheck)
        line = QStringLiteral("K3=\"tuledit\" OR K3=\"list\"");
      else if (TulEditCheck)
        line = QStringLiteral("K3=\"tuledit\"");
      else if (ListCheck)
        line = QStringLiteral("K3=\"list\"");
      else
        line = ValListaTulosteLaji(HakuNro);
    }
  } else if (line.isEmpty()) {
    line = QStringLiteral("K1=%B0%");
  }
  if (line == QLatin1String("none") || !WildcardMatch(FKanta, QStringLiteral("*.tul"))) return line;

  // Every kind chosen leaves no kind condition: the extra one stands alone
  // rather than after an empty "()".
  if (!lisaEhto.isEmpty())
    line = line.isEmpty() ? lisaEhto
                          : QStringLiteral("(") + line + QStringLiteral(") AND (") + lisaEhto + QStringLiteral(")");
  if (Koulu > 0) {
    // Printouts of one school: only those of the user's groups (or of no
    // group) unless the user may do everything.
    QString ryhmat;
    TVuDerovuTalk* talk = SelkarTalk();
    TClientOikeudet* oikeudet = talk ? talk->Oikeudet() : nullptr;
    if (oikeudet && !oikeudet->KaikkiSallittu()) {
      for (int32_t g : oikeudet->Ryhmat()) {
        ryhmat += ryhmat.isEmpty() ? QStringLiteral("K21^V1=0 OR K21^V1=") : QStringLiteral(" OR K21^V1=");
        ryhmat += QString::number(g);
      }
    }
    if (!ryhmat.isEmpty()) ryhmat = QStringLiteral(" AND (") + ryhmat + QStringLiteral(")");
    line = QStringLiteral("#ALL#(K15^V1=%1) AND (").arg(Koulu) + line + QStringLiteral(")") + ryhmat;
  } else {
    line = QStringLiteral("#TUL#") + line;
  }
  return line;
}

void TValLista::HaeHaku(int32_t OverrideSchool, const QString& OverrideHaku) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  TPikaHakuOsumat osumat;
  const QString line = MuodostaHakurivi(OverrideHaku, OverrideSchool);
  // Kept apart from the owner's line: a completion search builds again
  // from that, where the built line would get its "#TUL#", kinds and
  // school a second time.
  FViimeHaku = line;
  if (line != QLatin1String("none")) {
    if (FKanta == QLatin1String("kouluntiedot"))
      talk->HaeHaku(QStringLiteral("KoulunTiedot"), QStringLiteral("#KNT#") + line, FHakuAakkostus, osumat);
    else
      talk->HaeAdvHaku(FKanta, line, FHakuAakkostus, FValLista->AbsIndex(), -1, 0, 0, osumat, 0, FMultiErotin, -1);
  }

  if (FUseFilter) {
    const QString alku = FRivi->Text().left(FRivi->SelStart());
    if (!alku.isEmpty()) {
      std::erase_if(osumat, [&alku](const TPikaHakuOsuma& o) { return !o.Nimi.startsWith(alku, Qt::CaseInsensitive); });
    }
  }

  if (FHakuAakkostus.contains(ValListaHakuMerkki)) {
    const int ohitus = FHakuAakkostus.contains(ValListaHakuMerkki + QStringLiteral("\"&")) ? 4 : 3;
    QString uudet;
    for (TPikaHakuOsuma& o : osumat) {
      const QString t = ValListaTrimRight(o.Nimi);
      const qsizetype p = t.indexOf(ValListaHakuMerkki);
      if (p < 0) {
        o.Nimi = t;
        continue;
      }
      const QString loppu = t.mid(p + ohitus);
      o.Nimi = ValListaTrimRight(t.left(p));
      if (!loppu.isEmpty()) uudet += FMultiErotin + loppu;
    }
    // A second search before the parts were read adds its own after them.
    if (!uudet.isEmpty()) {
      uudet.remove(0, FMultiErotin.size());
      FHakuTulos += FHakuTulos.isEmpty() ? uudet : FMultiErotin + uudet;
    }
  }
  Tayta(osumat);
}

void TValLista::Tayta(const TPikaHakuOsumat& Osumat) {
  FValLista->Items()->BeginUpdate();
  FValLista->Clear();
  for (const TPikaHakuOsuma& o : Osumat) FValLista->AddItem(o.Nimi, o.Numero, o.Nimi);
  FValLista->Items()->EndUpdate();
}

void TValLista::SetLista(const TStrings* Value) {
  FLista.clear();
  FListaOliot.clear();
  FListaAsetettu = Value != nullptr;
  if (Value)
    for (int i = 0; i < Value->Count(); ++i) {
      FLista << Value->Strings(i);
      FListaOliot << Value->Objects(i);
    }
  FValLista->Items()->BeginUpdate();
  FValLista->Clear();
  for (int i = 0; i < FLista.size(); ++i) FValLista->AddItem(FLista.at(i), i, FLista.at(i), FListaOliot.at(i));
  FValLista->Items()->EndUpdate();
}

void TValLista::SetListaFilter(const QString& Value) {
  FListaFilter = Value;
  FRivi->SetText(Value);
  SuodataLista();
}

void TValLista::SuodataLista() {
  FListaFilter = FRivi->Text();
  const QString maski = FListaFilter.contains('*') ? FListaFilter : QStringLiteral("*") + FListaFilter + QStringLiteral("*");
  FValLista->Items()->BeginUpdate();
  FValLista->Clear();
  for (int i = 0; i < FLista.size(); ++i)
    if (WildcardMatch(FLista.at(i), maski)) FValLista->AddItem(FLista.at(i), i, FLista.at(i), FListaOliot.value(i));
  FValLista->Items()->EndUpdate();
}

int32_t TValLista::AbsIndex() const {
  const int32_t n = FValLista->AbsIndex();
  if (n == -1 && FUseFilter && FValLista->Count() == 1) return FValLista->GetNum(0);
  return n;
}

int32_t TValLista::AbsIndexByName() const {
  const QString t = FRivi->Text();
  for (int i = 0; i < FValLista->Count(); ++i)
    if (FValLista->Items()->Strings(i).compare(t, Qt::CaseInsensitive) == 0) return FValLista->GetNum(i);
  return FSaveMode ? -1 : AbsIndex();
}

QString TValLista::FileResult() const { return FRivi->Text(); }

void TValLista::SetChosenText(const QString& Text) {
  FRivi->SetText(Text);
  FRivi->SetSelStart(static_cast<int>(Text.size()));
  FRivi->SetSelLength(0);
  Taydenna('A');
}

QString TValLista::HakuTulos() {
  QString t = FHakuTulos;
  FHakuTulos.clear();
  return t;
}

int TValLista::LeveinRivi() const {
  int w = 0;
  for (int i = 0; i < FValLista->Count(); ++i)
    w = std::max(w, FValLista->Canvas()->TextWidth(FValLista->Items()->Strings(i)));
  return w;
}

void TValLista::SetFocusToRivi() {
  if (FRivi->Visible() && FRivi->CanFocus()) FRivi->SetFocus();
}

void TValLista::Clear() {
  FValLista->Clear();
  FRivi->Clear();
}

void TValLista::RiviChange(TObject*) {
  const QString t = FRivi->Text();
  if (!t.isEmpty()) FChosenText = t;
}

void TValLista::RiviKeyPress(TObject*, QChar& Key) {
  if (Key != QChar('\r')) return;
  Key = QChar();
  Valitse();
}

void TValLista::RiviKeyUp(TObject*, TVirtualKey& Key, TShiftState) {
  if (FUseListaFilter)
    SuodataLista();
  else
    Taydenna(Key);
}

void TValLista::ListaClick(TObject*) {
  const int i = FValLista->ItemIndex();
  if (i >= 0 && i < FValLista->Count()) FRivi->SetText(FValLista->Items()->Strings(i));
}

void TValLista::ListaDblClick(TObject*) { Valitse(); }

void TValLista::Valitse() {
  FRivi->SetSelStart(static_cast<int>(FRivi->Text().size()));
  FRivi->SetSelLength(0);
  QChar k;
  if (OnKeyPress) OnKeyPress(this, k);
}

void TValLista::Taydenna(TVirtualKey Key) {
  if (FUseFilter || FValLista->Count() == 0) HaeHaku(0, FHakuRivi);
  const QString t = FRivi->Text();
  bool taydennetty = false;
  // The key of "0" and keys that type nothing do not complete.
  if (Key > 48 && Key < 126 && !t.isEmpty() && FRivi->SelStart() == t.size()) {
    for (int i = 0; i < FValLista->Count(); ++i) {
      const QString item = FValLista->Items()->Strings(i);
      if (!item.startsWith(t, Qt::CaseInsensitive)) continue;
      if (FValLista->MultiSelect()) FValLista->ClearSelection();
      FValLista->SetItemIndex(i);
      FValLista->SetSelected(i, true);
      const QString loppu = item.mid(t.size());
      FRivi->SetText(t + loppu);
      FRivi->SetSelStart(static_cast<int>(t.size()));
      FRivi->SetSelLength(static_cast<int>(loppu.size()));
      taydennetty = true;
      break;
    }
  }
  if (!taydennetty && FRivi->SelText() != FChosenText) FRivi->SetSelText(QString());
}
