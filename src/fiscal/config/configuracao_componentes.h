#pragma once
// The settings of the fiscal-document components, filled from the company row (Tdm.qryempresa)
// and the program's and server's folders before a component is used; and the start's warning
// of an NF-e certificate about to expire.

#include <QString>

#include "fiscal/xml/conversao.h"

namespace zx::db {
class DeltaRecord;
}

namespace zx::fiscal {

class TZxNFe;
namespace cte {
class TZxCTe;
}

void configura_componente_nfe();
// A component of its own set to ask the authority a key's situation with the company's
// certificate, in `ambiente`; false (nothing set) when the company has no certificate for the
// model or the services file is missing.
bool configura_consulta_nfe(TZxNFe& c, TdfeTipoAmbiente ambiente);
bool configura_consulta_cte(cte::TZxCTe& c, TdfeTipoAmbiente ambiente);
// ZxDFe, and the layout versions of ZxNFe1; runs every time the company row is opened.
void configura_componente_nfe_distribuicao();
// These create their document folders (and the logo folder of the CT-e ones) when missing.
void configura_componente_cte();
void configura_componente_cte_os();
void configura_componente_mdfe();
// Warns, through the message box, of a certificate that expired or expires within 30 days;
// never stops the start.
void verifica_validade_certificado_nfe();

// Ordinals of the NF-e (ve400) and MDF-e (ve300) layout enumerations.
int obtem_versao_layout_nfe();
int obtem_versao_layout_mdfe();
// Nothing is done after an NF-e is authorised.
void trata_nfe_autorizada(const QString& chave, int serie, int numero);

// The company's folders below the server data folder ("NF-e/Empresa_007", "DF-e/Empresa_007",
// "CT-e", "CT-e OS", "MDF-e"), without a final separator.
QString pasta_documentos_nfe();
// The logo a document folder's printouts take (the settings window copies the NF-e one there).
QString arquivo_logo(const QString& pasta);
QString pasta_documentos_dfe();
QString pasta_documentos_cte();
QString pasta_documentos_cte_os();
QString pasta_documentos_mdfe();

// The folder of the authority's schema package `pacote` ("nfe-PL_009_V4", "cte-3.00a",
// "mdfe-3.00"): the folder ZX_SCHEMAS_DIR names (the tests' setting) when it exists, else
// "Schemas" beside the program; its subfolder of that package when there is one, else itself
// (the files laid out flat).
QString pasta_schemas(const QString& pacote);

// A column of the logged company's row as text; empty when the row or the column is missing.
QString campo_empresa(const char* nome);

// A new fiscal document's row as it is written, its NUMERO already the one it is stored under:
// the access key's code (CODIGO_NUMERICO), drawn with the number shown, is drawn again when
// the authority would refuse it with that number. Every other kind of change is left alone.
void confirma_codigo_numerico(db::DeltaRecord& delta);

// Hooks the components into the program: the certificate check of the main window's first
// show, and the ZxDFe settings on every opening of the company row.
void instala_componentes_fiscais();

}  // namespace zx::fiscal
