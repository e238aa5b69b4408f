// The apprenticeship registers of the fake registry: workplace instruction
// ("tyossaohj"), workplaces ("tyossaopp"), procurement contracts
// ("hankintasop"), partner companies and banks, with the links the
// apprenticeship invoicers follow. Cards are the tests' own.
#pragma once

class TFakeRegistryServer;

namespace fakeoppisopimus {
// Lists the registers (those not listed yet) and sets their links.
void AsennaRekisterit(TFakeRegistryServer& Server);
}  // namespace fakeoppisopimus
