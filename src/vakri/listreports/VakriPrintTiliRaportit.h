// Teachers' counted hours by account (the account code of a teaching
// chain's course type, contact teaching without one, other tasks for the
// rest): a page per accounting tag by account or by teacher, and the
// summaries of tags, teachers and classes against the accounts.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "vakri/listreports/VakriPrintTuntimaarat.h"
#include "vakri/model/VakriBaseFwd.h"

class TTiliSummaLaskija;

class TCustomTiliRaporttiTuloste : public TVakriCustomTuntimaaratTuloste {
 public:
  ~TCustomTiliRaporttiTuloste() override;

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void AlustaValintaLomake() override;
  void LueValintaLomake() override;

  // The target's chains of the bars for these reports (the caller frees
  // the chains and the list): one chain per teacher the bar is made for,
  // counted chains only, and with a tag only those with a share of it.
  std::unique_ptr<TSafeTList> KeraaTiliKetjut(TSafeTList* Palkit, TVakriBaseClass* Kohde,
                                              const TVakriLaskuTunnisteet& Osat, const QString& Laskutunniste);
  // One block of rows from Rivi on; the calculator joins the page's totals.
  void TulostaLaskija(int& Rivi, TTiliSummaLaskija* Laskija);
  // A block's sum row, or with nil the page's grand total.
  void TulostaYhteensaRivi(int& Rivi, TTiliSummaLaskija* Laskija);

 protected:
  // The object's bars in the printed periods, with the same person's bars
  // of the other shared schools when MuutKoulut.
  void KeraaKohteenPalkit(TVakriBaseClass* Kohde, bool MuutKoulut, TSafeTList& Palkit);
  // The account a chain is booked on in the summaries ("Muut tehtävät"
  // for other work).
  static QString SarakeNimi(TPalkkiKetju* Ketju);
  // A summary calculator with the columns "Lähiopetus", "Muut tehtävät"
  // and "Yhteensä"; Nimet mirrors its column captions.
  static std::unique_ptr<TTiliSummaLaskija> UusiKoosteLaskija(const QString& Otsikko, TSafeStringList& Nimet);
  // The column of the account in the summary, made when missing.
  static int KoosteSarake(TTiliSummaLaskija& Laskija, TSafeStringList& Nimet, const QString& Nimi);
  // Writes the summary calculator as the page.
  void TulostaKooste(TTiliSummaLaskija& Laskija, const TSafeStringList& Nimet);
  // The summaries' single page.
  void TulostaYksiSivu();

  std::vector<TTiliSummaLaskija*> FLaskijat;
};

class TCustomTiliRaporttiKpTuloste : public TCustomTiliRaporttiTuloste {
 public:
  TCustomTiliRaporttiKpTuloste();
  ~TCustomTiliRaporttiKpTuloste() override;

  void TaytaTulostettavat() override;
  bool SeuraavaSivu() override;
  void KeraaTulostettavat() override;

  // The chain's counted minutes that fall to the page's tag.
  double TunnisteenMinuutit(TPalkkiKetju* Ketju, TVakriBaseClass* JaksoTaiJarj);
  double TunnisteenMinuutit(TPalkkiKetju* Ketju);
  QString OsanNimi() const;

  const QString& Laskutunniste() const { return FLaskutunniste; }
  void SetLaskutunniste(const QString& Value) { FLaskutunniste = Value; }
  const TVakriLaskuTunnisteet& LaskutunnisteOsat() const { return FLaskutunnisteOsat; }
  void SetLaskutunnisteOsat(const TVakriLaskuTunnisteet& Value) { FLaskutunnisteOsat = Value; }
  // The offered, then the chosen tags.
  TSafeStringList* Laskutunnisteet() const { return FLaskutunnisteet.get(); }

  // Cuts the page tag before the name the registry gave it.
  void KatkaiseTunniste();

 protected:
  // Each teacher's chains for the page tag, in the teachers' order.
  void OpettajienKetjut(const std::function<void(TVakriBaseClass* Ope, TPalkkiKetju* Ketju)>& Tee);

  std::unique_ptr<TSafeStringList> FLaskutunnisteet;
  QString FLaskutunniste;
  TVakriLaskuTunnisteet FLaskutunnisteOsat{all};
};

class TVakriTiliRaporttiTuloste : public TCustomTiliRaporttiKpTuloste {
 public:
  TVakriTiliRaporttiTuloste();

  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void Tulosta() override;
  void TulostaRunko() override;
};

class TVakriTiliRaporttiOptTuloste : public TVakriTiliRaporttiTuloste {
 public:
  TVakriTiliRaporttiOptTuloste();
};

class TVakriTiliRaporttiKpKoosteTuloste : public TCustomTiliRaporttiKpTuloste {
 public:
  TVakriTiliRaporttiKpKoosteTuloste();

  void AlustaValintaLomake() override;
  void Tulosta() override;
  void TulostaRunko() override;
};

class TVakriTiliRaporttiKoosteTuloste : public TCustomTiliRaporttiTuloste {
 public:
  TVakriTiliRaporttiKoosteTuloste();

  void AlustaValintaLomake() override;
  void TaytaTulostettavat() override;
  void Tulosta() override;
  void TulostaRunko() override;

  int OlioTyyppi() const { return FOlioTyyppi; }
  void SetOlioTyyppi(int Value) { FOlioTyyppi = Value; }

 protected:
  int FOlioTyyppi = 0;
};

class TVakriTiliRaporttiOptKoosteTuloste : public TVakriTiliRaporttiKoosteTuloste {
 public:
  TVakriTiliRaporttiOptKoosteTuloste();
};

class TVakriTiliRaporttiLkKoosteTuloste : public TVakriTiliRaporttiKoosteTuloste {
 public:
  TVakriTiliRaporttiLkKoosteTuloste();
};
