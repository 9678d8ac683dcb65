#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/curva_abc.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "reports/sales/curva_abc_pedido.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "reports/sales/urel_venda_vendedor_detalhado.h"

#include <QDialog>

#include <memory>
#include <string>
#include <utility>

namespace zx::relatorios_vendas {
namespace curva_abc_pedido {

// What the two ABC curves of sales orders (by customer and by product) share: the live orders
// and items under the alias P and I, the product PR with its subgroup SP.
const QString kConsumidor = QStringLiteral("cblistar_cliente_venda_a_consumidor");

const char* const kOrigem = R"sql(
 FROM MOV_PEDIDO_VENDA P
 LEFT OUTER JOIN MOV_IT_PEDIDO_VENDA I ON (I.EMPRESA = P.EMPRESA
                                       AND I.NUMERO = P.NUMERO)
 LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA
                                AND PR.CADASTRO = I.PRODUTO)
 LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA
                                         AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
)sql";

const char* origem_pedidos() {
    return kOrigem;
}

// "Listar Cliente Venda a Consumidor" clear: the consumer (customer 1) and orders without a
// customer stay out. No line in the filter band.
QString condicao_consumidor(bool listar) {
    return listar ? QString() : QStringLiteral("  AND P.CLIENTE IS NOT NULL AND P.CLIENTE <> 1");
}

forms::GrupoOpcoes opcao_consumidor() {
    return {QStringLiteral("gblistar"),
            QStringLiteral(" Listar "),
            false,
            {{kConsumidor, QStringLiteral("Listar Cliente Venda a Consumidor"), false}}};
}

// The supplier recorded on the product; a person who is not a supplier is not found, and the
// edits are emptied without a message.
forms::FiltroCodigo filtro_fornecedor_produto() {
    forms::FiltroCodigo f = filtro_venda_vendedor(QStringLiteral("fornecedor"));
    f.assunto = QStringLiteral("Fornecedor do Produto");
    f.coluna = QStringLiteral("PR.FORNECEDOR");
    f.coluna_papel = nullptr;
    f.papel.clear();
    f.condicao_busca = "TIPO_FORNECEDOR = '2'";
    return f;
}

// The frame of an ABC curve of orders: orders not cancelled and their live items, the span of
// months on the order's issue date, the partner and the product's supplier.
forms::DeclaracaoCurvaAbc declaracao_curva_abc_pedido(const QString& tela, const QString& titulo) {
    forms::DeclaracaoCurvaAbc c;
    forms::DeclaracaoRelatorio& d = c.relatorio;
    d.tela = tela;
    d.titulo = titulo;
    d.titulo_relatorio = titulo;
    d.texto_progresso = QStringLiteral("Filtrando as Vendas. Aguarde...");
    d.alias = QStringLiteral("P");
    d.condicao_inicial = QStringLiteral(
        " WHERE P.EMPRESA = :EMPRESA AND P.STATUS <> 'Cancelado' and I.ITEM_CANCELADO = 'Não' and "
        "I.STATUS <> 'Cancelado' ");
    d.codigos = {forms::filtro_parceiro_curva_abc(QStringLiteral("P.PARCEIRO"),
                                                  QStringLiteral("edtdescricao_parceiro")),
                 filtro_fornecedor_produto()};
    d.opcoes = {opcao_consumidor()};
    c.rotulo_periodo = QStringLiteral("Data do Pedido");
    c.coluna_periodo = QStringLiteral("P.EMISSAO");
    return c;
}

}  // namespace curva_abc_pedido

namespace curva_abc_venda_por_cliente_pedido {

const QString kTela = QStringLiteral("frmrel_curva_abc_venda_por_cliente_pedido");
const QString kTitulo = QStringLiteral("Relatório da Curva Abc das Vendas por Cliente");

const std::string kClientes = R"sql( SELECT
     P.CLIENTE CLIENTE,
     CL.NOME NOME_CLIENTE,
     SUM(I.QUANTIDADE) QUANTIDADE,
     SUM(I.TOTAL) TOTAL)sql";
const char* const kNomeCliente = " LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = P.CLIENTE)\n";

// One row per customer: the statement groups, the base merges rows of one code only.
class Tfrmrel_curva_abc_venda_por_cliente_pedido : public forms::JanelaCurvaAbc {
public:
    explicit Tfrmrel_curva_abc_venda_por_cliente_pedido(QWidget* pai)
        : forms::JanelaCurvaAbc(curva_abc_pedido::declaracao_curva_abc_pedido(kTela, kTitulo), pai) {}

protected:
    void monta_apos_datas(QString& filtro) override {
        filtro += curva_abc_pedido::condicao_consumidor(marcada(curva_abc_pedido::kConsumidor));
    }

    void le_curva_abc() override {
        auto st = prepara(kClientes + curva_abc_pedido::origem_pedidos() + kNomeCliente +
                          filtro_relatorio.toStdString() + "\n GROUP BY P.CLIENTE, CL.NOME");
        st->execute();
        while (st->next()) {
            acumula_linha_curva_abc(st->field(0), st->field(1), st->field(2).asDouble(), st->field(3).asDouble());
        }
    }
};

}  // namespace curva_abc_venda_por_cliente_pedido

void registra_curva_abc_venda_por_cliente_pedido() {
    using namespace curva_abc_venda_por_cliente_pedido;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_curva_abc_venda_por_cliente_pedido>(pai);
    });
}

}  // namespace zx::relatorios_vendas
