#pragma once
// The workstation's side of the authority: its fiscal settings, and the counter's send of the
// generated NF-e from the management window.

#include <QStringList>

namespace zx::test::cenario {

// What the scenario passes on to its workstations of the authority: the fiscal program folder
// (services lists, schemas) and the server folder that holds the company's fiscal files.
inline constexpr const char* kProgramaFiscal = "ZX_CENARIO_PROGRAMA";
inline constexpr const char* kPastaServidor = "ZX_CENARIO_PASTA_SERVIDOR";

// The fiscal settings the scenario passed on (see Autoridade), the sales screens and the NF-e
// component pointed at the simulator; nothing when the scenario started no authority.
void preparaAutoridade();
// Whether the scenario started an authority for the workstations.
bool haAutoridade();

// What a clerk does after generating an NF-e: the management window's list of generated
// invoices sent ("Enviar", the question answered "Sim", no printing nor notice). Every invoice of
// that list goes, the other workstations' too. The messages it showed; in `inesperadas` those a
// send never shows: the authority refusing or out of reach is the clear message and the
// invoices stay generated for the next send, another workstation holding a row is the system's
// conflict answer (the clerk sends again).
QStringList enviaNotasGeradas(QString& inesperadas);

}  // namespace zx::test::cenario
