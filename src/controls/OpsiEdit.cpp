#include "controls/OpsiEdit.h"

#include <QStringList>
#include <algorithm>

void TOpsiKurssiValinta::SetMultiSelect(bool Value) {
  FMultiSelect = Value;
  if (Value) return;
  bool eka = true;
  for (auto& r : Rivit) {
    if (r.Valittu && !eka) r.Valittu = false;
    if (r.Valittu) eka = false;
  }
}

void TOpsiKurssiValinta::SetSelected(int Index, bool Value) {
  if (Index < 0 || Index >= static_cast<int>(Rivit.size())) return;
  if (Value && !FMultiSelect)
    for (auto& r : Rivit) r.Valittu = false;
  Rivit[static_cast<size_t>(Index)].Valittu = Value;
}

std::vector<int32_t> TOpsiKurssiValinta::ValitutNumerot() const {
  std::vector<int32_t> t;
  for (const auto& r : Rivit)
    if (r.Valittu) t.push_back(r.Numero);
  return t;
}

QString TOpsiKurssiValinta::ValitutTekstit() const {
  QStringList t;
  for (const auto& r : Rivit)
    if (r.Valittu) t << r.Teksti;
  return t.join(QStringLiteral(","));
}

TOpsiEdit::TOpsiEdit(TComponent* AOwner) : TPanel(AOwner) { SetName(QStringLiteral("OpsiEdit")); }

void TOpsiEdit::SetMaaritys(const QByteArray& Value) {
  FMaaritys = Value;
  FRakenne = Value;
}

bool TOpsiEdit::CheckOpsiMaaritys() { return OnCheckMaaritys ? OnCheckMaaritys() : true; }

int TOpsiEdit::EtsiKurssi(const QString& Teksti, int Alku, bool TarkkaEnsin) {
  const int n = static_cast<int>(Puu.Rivit.size());
  if (Teksti.isEmpty()) return -1;
  auto etsi = [&](bool tarkka) {
    for (int i = std::max(Alku + 1, 0); i < n; ++i) {
      const QString& nimi = Puu.Rivit[static_cast<size_t>(i)].Teksti;
      if (tarkka ? nimi.compare(Teksti, Qt::CaseInsensitive) == 0 : nimi.contains(Teksti, Qt::CaseInsensitive))
        return i;
    }
    return -1;
  };
  int i = TarkkaEnsin ? etsi(true) : -1;
  if (i < 0) i = etsi(false);
  if (i >= 0) Puu.SetSelected(i, true);
  return i;
}

TKurssiOpsiPaneeli::TKurssiOpsiPaneeli(TComponent* AOwner) : TPanel(AOwner) {
  SetName(QStringLiteral("KurPaneeli"));
}

void TKurssiOpsiPaneeli::SetActivePageIndex(int Value) {
  if (Value == 0 || Value == 1) FActivePageIndex = Value;
}

int32_t TKurssiOpsiPaneeli::ValKurssi() const {
  const auto t = Valinta().ValitutNumerot();
  return t.size() == 1 ? t.front() : -1;
}

void TKurssiOpsiPaneeli::SetValKurssi(int32_t Value) {
  for (int i = 0; i < static_cast<int>(KurssiLista.Rivit.size()); ++i)
    if (KurssiLista.Rivit[static_cast<size_t>(i)].Numero == Value) KurssiLista.SetSelected(i, true);
  for (int i = 0; i < static_cast<int>(OpsiPuu.Rivit.size()); ++i)
    if (OpsiPuu.Rivit[static_cast<size_t>(i)].Numero == Value) OpsiPuu.SetSelected(i, true);
}

void TKurssiOpsiPaneeli::ListDblClick(int Index) {
  KurssiLista.SetSelected(Index, true);
  if (OnListDblClick) OnListDblClick(this);
}
