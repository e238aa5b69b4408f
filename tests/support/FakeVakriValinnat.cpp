#include "support/FakeVakriValinnat.h"

TFakeVakriValinnat::TFakeVakriValinnat(TFakeVakriServer& Server) : TFakeVakriTarjotinKomennot(Server, Komennot()) {}

QList<QByteArray> TFakeVakriValinnat::Komennot() { return {"RVA+", "RVA-", "KVA+", "KVA-"}; }
