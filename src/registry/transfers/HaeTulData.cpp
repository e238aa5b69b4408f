#include "registry/transfers/HaeTulData.h"

#include "platform/Exceptions.h"
#include "record/kanta.h"
#include "session/CliTul.h"
#include "session/SelkarRequests.h"
#include "session/SkCliTalk.h"

namespace {

// The request grid of the fetch: printed as a list.
constexpr int32_t kGridIdx = 7;

}  // namespace

void TTulVastaus::AddTieto(int32_t Index, const QString& Data) {
  Tiedot.push_back(std::make_unique<TTulVastausTieto>(Index, Data));
}

THaeTulData::THaeTulData()
    : FKyselyKortti(std::make_unique<TRekKortti>()), FVastausKortti(std::make_unique<TRekKortti>()) {}

THaeTulData::~THaeTulData() = default;

void THaeTulData::AddKentta(int32_t Idx, const QString& Haku) {
  TCliTulGrid grid;
  TCliTulCell solu;
  solu.SetRow(Idx + 1);
  solu.SetCol(0);
  solu.SetTieto(Haku);
  FKyselyKortti->AddNew(grid.MakeCellSisalto(&solu));
}

QByteArray THaeTulData::KyselyData() const { return FKyselyKortti->Data(); }

void THaeTulData::Hae(const TIntegerArray& Kor, int32_t Kieli) {
  FKortit = Kor;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) throw EInvalidOperation(QStringLiteral("THaeTulData.Hae: no registry session"));
  QByteArray vastaus;
  {
    TTulostusRequest req(FKanta ? FKanta->Nimi() : QString());
    req.SetLuettelomuotoinen(true);
    req.SetTulosteKorttiNum(0);
    req.SetKieli(Kieli);
    req.SetTulostettavatKortit(Kor);
    req.AddGrid(kGridIdx, 0, FKyselyKortti->Data());
    talk->Request(&req);
    if (TTulostusRequestTulos* tulos = req.GetTulosIdx(0); tulos && tulos->Count() > 0) vastaus = tulos->GetGridData(0);
  }
  LueVastaus(vastaus);
}

void THaeTulData::LueVastaus(const QByteArray& Data) {
  ClearVastaukset();
  FVastausKortti->Clear();
  if (Data.size() < TRekKorttiBase::HeaderSize) return;
  FVastausKortti->SetData(Data);
  bool uusi = true;
  size_t paikka = 0;
  QByteArray d;
  for (int32_t n = FVastausKortti->GetFirst(d); n > 0; n = FVastausKortti->GetNext(d)) {
    if (d.size() < 2) continue;
    const int32_t rivi = RawPosToSmallInt(d, 1);
    if (uusi) {
      if (paikka >= FKortit.size())
        throw ERangeError(QStringLiteral("THaeTulData: more card sections than the %1 cards asked").arg(FKortit.size()));
      FVastaus.push_back(std::make_unique<TTulVastaus>(FKortit[paikka++]));
      uusi = false;
    }
    if (rivi < 0) {
      if (d.mid(4) == "CARD") uusi = true;
    } else {
      FVastaus.back()->AddTieto(rivi - 1, RawToStr(d.mid(6)));
    }
  }
}

TTulVastaus* THaeTulData::GetVastaus(int32_t Index) const {
  return Index >= 0 && Index < VastausCount() ? FVastaus[static_cast<size_t>(Index)].get() : nullptr;
}

QString THaeTulData::GetIndexTieto(int32_t Index, int32_t Idx) const {
  const TTulVastaus* v = GetVastaus(Index);
  if (!v) return QString();
  QString tulos;
  bool eka = true;
  for (const auto& t : v->Tiedot) {
    if (t->Index != Idx) continue;
    if (!eka) tulos += QStringLiteral("\r\n");
    eka = false;
    QString arvo = t->Data;
    arvo.replace(QStringLiteral("\r\n"), QString(QChar(11)));
    tulos += arvo;
  }
  return tulos;
}

void THaeTulData::ClearVastaukset() { FVastaus.clear(); }
