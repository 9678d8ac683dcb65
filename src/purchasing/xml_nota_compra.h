#pragma once
// The electronic document a purchase invoice was entered from: its access key (typed, or the
// document fetched by it from the received-NF-e register), the choice of its XML file, the
// exclusion of the stored copy, the views of its XML and of its DANFE or DACTE, and the removal
// of a product relation an import stored. The window holds an NF-e component with its DANFE and
// a CT-e component with its DACTE for these and for the imports.

#include <QString>

namespace zx {

class Tfrmmov_nota_fiscal_compra;

namespace fiscal {
class TZxNFe;
namespace cte {
class TZxCTe;
}
}  // namespace fiscal

// Once, at the window's creation: the components and the key's rule (CHAVE_ACESSO follows
// IDENTIFICACAO_ARQUIVO_XML without blanks, whoever changes it).
void liga_xml_nota_compra(Tfrmmov_nota_fiscal_compra& janela);
// The window's components, configured for the company in use (PDF folder: the temporary one).
fiscal::TZxNFe& componente_nfe_compra(Tfrmmov_nota_fiscal_compra& janela);
fiscal::cte::TZxCTe& componente_cte_compra(Tfrmmov_nota_fiscal_compra& janela);

// The access-key edit: its digits remembered on entering; Enter fetches the document.
void edtidentificacao_arquivo_xml_compraEnter(Tfrmmov_nota_fiscal_compra& janela);
void edtidentificacao_arquivo_xml_compraKeyDown(Tfrmmov_nota_fiscal_compra& janela);
// The kind of XML (TIPO_XML) of the key's newest received document, of any company (its
// events' rows left out: they say nothing of the document's XML); empty when there is none.
QString consulta_registro_nf_destinada(const QString& chave);

void cbselecionar_arquivo_xml_compraClick(Tfrmmov_nota_fiscal_compra& janela);
// Empties the key; the stored file goes once the save that keeps it empty has committed.
void cbexcluir_arquivo_xml_compraClick(Tfrmmov_nota_fiscal_compra& janela);
// After every committed save of the window.
void apos_gravar_xml_nota_compra(Tfrmmov_nota_fiscal_compra& janela);
void btnvisualizar_xmlClick(Tfrmmov_nota_fiscal_compra& janela);
void btnvisualizar_pdfClick(Tfrmmov_nota_fiscal_compra& janela);
// The item grid's menu entry "Remover Relacionamento XML" (made here, added once).
void monta_menu_itens_xml_compra(Tfrmmov_nota_fiscal_compra& janela);
void btnremover_relacionamento_xmlClick(Tfrmmov_nota_fiscal_compra& janela);

}  // namespace zx
