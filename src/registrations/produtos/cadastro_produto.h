#pragma once
// The product registration: one product of the company with its stock, price, tax and asset
// fields, its detail grids, and the save that keeps its code, audit rows, row hash and mirror
// row in step under the code the product takes.

#include <QString>

#include <functional>
#include <utility>

class QDialog;
class QWidget;

namespace zx::db {
class ClientDataSet;
}

namespace zx {

// The purchase-XML item that the relation window hands the product registration (with the
// shared product values of the lookups: codigo_produto_encontrado, texto_auxiliar_produto ...).
inline bool edicao_produto_xml = false;
inline QString preco_unitario_item_xml;
// The item's additional information: the product's technical data.
inline QString texto_configuracao_produto;
inline QString origem_icms_item_xml, cst_icms_item_xml, cst_pis_item_xml, cst_cofins_item_xml;
// The supplier of the purchase being entered (its name as the XML gives it is
// descricao_pessoa_importacao).
inline int fornecedor_nota_compra = 0;
inline int produto_relacionado_item_xml = 0;

}  // namespace zx

namespace zx::produtos {

void registra_tela_produto();
// One of the product window's grids, by its table (null for another window).
db::ClientDataSet* lista_produto(QDialog* janela, const char* tabela);

// The file dialog of the manual ("PDF File (*.pdf)|*.pdf"); unset: the desktop's dialog.
inline std::function<QString(QWidget* janela, const QString& filtro)> escolhe_arquivo_produto;

// The product's manual: <server folder>/Manual/Empresa_001/Produto_<code>.pdf.
QString caminho_manual_produto(int empresa, int codigo);

// A typed CEST as the table keeps it: its digits, padded with zeros on the right to seven,
// written NN.NNN.NN (more digits lengthen the last group).
QString formata_cest(const QString& digitado);

// The price rules of the window, each derived value rounded half away from zero as stored.
double lucro_pelo_custo(double custo, double venda);           // "0.0000"; 0 unless both > 0
double venda_pelo_lucro(double custo, double lucro);           // "0.0000"; 0 unless cost > 0
double preco_unidade_calculo(double venda, double quantidade);  // "0.00"
std::pair<double, double> precos_intervalo(double venda, double intervalo);  // minimum, maximum

}  // namespace zx::produtos
