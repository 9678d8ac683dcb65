/*
 * Settles one unit price by trying the sources in a fixed order: the customer's price table, then
 * the promotion, then the normal price. The switches are read from the data module's company row
 * at each call, and the first source that decides returns at once. The order of the tests is
 * therefore the precedence between the sources.
 */
#include "app/preco_venda.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"

#include <QDate>
#include <QString>

namespace zx {
namespace {

// A column the row lacks reads as empty text, which equals none of the values tested below.
QString textoEmpresa(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

// A dd/mm/yyyy (or ISO) date typed on a document; invalid when it cannot be read.
QDate leData(const QString& texto) {
    const QString t = texto.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate::fromString(t, Qt::ISODate);
}

}  // namespace

double calcula_preco_venda_produto(int produto, const QString& /*codigo_barra*/, const QString& descricao,
                                   int tabela_preco, double preco_normal, double preco_promocao,
                                   const QString& inicio_promocao, const QString& fim_promocao,
                                   const QString& utilizar_preco_promocao) {
    if (textoEmpresa("UTILIZA_TABELA_PRECO_VENDA") == QLatin1String("2") && tabela_preco > 0) {
        db::ClientDataSet& q = dm->qryit_tabela_preco_venda;
        // The dataset is shared, so it is closed first: the new parameters count only when it
        // opens again.
        q.close();
        dm->dspit_tabela_preco_venda.param("EMPRESA") = empresa_atual;
        dm->dspit_tabela_preco_venda.param("NUMERO") = tabela_preco;
        dm->dspit_tabela_preco_venda.param("PRODUTO") = produto;
        q.open();
        // No row and a stored price of zero are treated alike: both lead to the question.
        const double preco = q.isEmpty() ? 0.0 : q.fieldByName("PRECO_VENDA").asFloat();
        q.close();
        if (preco > 0) {
            return preco;
        }
        if (!mostra_confirmacao(QStringLiteral("O Produto ( ") + QString::number(produto) + QStringLiteral(" )  ") +
                                descricao +
                                QStringLiteral("\rnão se encontra na Tabela de Preço de Venda. Desejas Utilizar o "
                                               "Preço de Venda Normal do Produto ?"))) {
            return 0;
        }
    }
    if (textoEmpresa("PERMITE_VENDER_PRECO_PROMOCAO") != QLatin1String("2")) {
        return preco_normal;
    }
    // With any other type the dates are ignored and the product's own flag decides alone.
    if (textoEmpresa("TIPO_TABELA_PRECO_PROMOCAO") != QStringLiteral("Utiliza o Preço de Promoção com Data de Validade")) {
        return utilizar_preco_promocao == QLatin1String("2") ? preco_promocao : preco_normal;
    }
    if (inicio_promocao.trimmed().isEmpty() || fim_promocao.trimmed().isEmpty() || !(preco_promocao > 0)) {
        return preco_normal;
    }
    const QDate inicio = leData(inicio_promocao);
    const QDate fim = leData(fim_promocao);
    const QDate hoje = relogio().date();
    // Both ends count: a promotion from 1 to 10 March still holds on the 10th. A date that cannot
    // be read gives the normal price.
    if (inicio.isValid() && fim.isValid() && hoje >= inicio && hoje <= fim) {
        return preco_promocao;
    }
    return preco_normal;
}

}  // namespace zx
