#pragma once
// The product lines of the purchase invoice window: the grid over them, the edit panel under
// it, the ways a product is entered (code, barcode, grade, serial number, reference, the
// supplier's own code), the line's nature, tax situations and account, the item buttons and
// what the line dataset does when a line is made, posted or deleted. The window reaches these
// through partes_nota_compra.h; the names below are for the other parts that work the panel.

#include <QString>

namespace zx {

class Tfrmmov_nota_fiscal_compra;

namespace db {
class ClientDataSet;
}

// The entry nature of the line an NF-e import is filling; empty, a new line takes the header's.
inline QString cfop_item_importacao_xml;

namespace itens_compra {

// Controls of the panel. A column the header also shows carries the suffix "_item".
inline const QString kGrade = QStringLiteral("dbit_nota_fiscal_compra");
inline const QString kProduto = QStringLiteral("edtproduto");           // the box bound to PRODUTO
inline const QString kCodigoBarra = QStringLiteral("edtcodigo_barra");  // ... or to CODIGO_BARRA
inline const QString kBotaoProduto = QStringLiteral("sbproduto");
inline const QString kGrupoCaixa = QStringLiteral("gbcaixa");
inline const QString kQuantidadeCaixa = QStringLiteral("edtquantidade_caixa");
inline const QString kUnidadesCaixa = QStringLiteral("edtunidades_caixa");
inline const QString kPrecoCaixa = QStringLiteral("edtpreco_caixa");
inline const QString kQuantidade = QStringLiteral("edtquantidade_item");
inline const QString kValor = QStringLiteral("edtvalor");
inline const QString kDesconto = QStringLiteral("edtvalor_desconto");
inline const QString kTotal = QStringLiteral("edttotal");
inline const QString kNatureza = QStringLiteral("edtnatureza_operacao_item");
inline const QString kDescricaoNatureza = QStringLiteral("edtdescricao_natureza_operacao_item");
inline const QString kTributoIcms = QStringLiteral("edttributo_icms_item");
inline const QString kTributoIpi = QStringLiteral("edttributo_ipi");
inline const QString kPlanoContas = QStringLiteral("edtplano_contas_item");
inline const QString kDescricaoPlanoContas = QStringLiteral("edtdescricao_plano_contas_item");
inline const QString kNovo = QStringLiteral("btnnovo_item");
inline const QString kGravar = QStringLiteral("btngravar_item");
inline const QString kExcluir = QStringLiteral("btnexcluir_item");
inline const QString kLimpar = QStringLiteral("btnlimpar_item");

// The panel's control of a line column ("edtaliquota_icms_item" for ALIQUOTA_ICMS, ...).
QString controle_coluna(const char* coluna);

}  // namespace itens_compra

// The invoice's "Gravar" in its checking form (header checked and posted, nothing stored):
// false when a check kept the header unposted.
bool verifica_cabecalho_nota_compra(Tfrmmov_nota_fiscal_compra& janela);

// The product box in use: edtproduto or edtcodigo_barra, by the company's switches.
QString caixa_produto_item(const Tfrmmov_nota_fiscal_compra& janela);

// Picture of the grid's last column: 0 a reviewed line ("2"), 1 one not yet reviewed.
int imagem_item_conferido(const QString& item_conferido);

// The products of the changed lines, listed for their row digests around the lines' apply.
void lista_hash_itens_compra(db::ClientDataSet& itens);

}  // namespace zx
