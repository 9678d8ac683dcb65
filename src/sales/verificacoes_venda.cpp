// What the sales windows ask before they take an item or a customer: unit price, stock, cheque
// credit, last purchase, registration age and blocks, pending returns.
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "sales/rotinas_venda.h"

namespace zx {
namespace {

// A column the company query does not have reads as an empty text. Comparisons with "2" then fail,
// which leaves the option switched off.
QString textoEmpresa(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

// One row, one column of the main database (a null when there is no row).
db::Value valorUnico(const char* sql, std::initializer_list<std::pair<const char*, db::Value>> params) {
    db::Statement st(dm->Firebird, sql);
    for (const auto& [nome, valor] : params) {
        st.param(nome) = valor;
    }
    st.execute();
    // An aggregate such as SUM yields a row even when nothing matches, so a null can also come
    // from the field itself.
    return st.next() ? st.field(0) : db::Value();
}

// Returns true when the sale may go on: the customer is not blocked, or the password was accepted.
// A customer without a row counts as not blocked.
bool bloqueio(int cliente, const char* coluna, const QString& mensagem) {
    // Both flags are cleared by either check, before the customer is read and whatever the answer
    // turns out to be.
    analisa_limite_cheque = false;
    analisa_limite_crediario = false;
    // A column name cannot be a bound parameter, so it is joined into the text; the callers below
    // pass fixed names only.
    db::Statement st(dm->Firebird, std::string("SELECT ") + coluna +
                                       ", CLI_MOTIVO_CLIENTE_BLOQUEADO FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = cliente;
    st.execute();
    if (!st.next() || st.field(0).asString() != QLatin1String("2")) {
        return true;
    }
    QString texto = mensagem;
    const QString motivo = st.field(1).asString().trimmed();
    if (!motivo.isEmpty()) {
        texto += QStringLiteral("\r\rMotivo: ") + motivo;
    }
    // The reason has already been copied into texto, so the query is closed before the message and
    // the password wait for the user.
    st.close();
    mostra_mensagem(texto);
    return confirma_senha_prevencao();
}

}  // namespace

// Returns true when the item may be sold. Depending on the stock it asks, warns or stays silent,
// and a question or warning may also call for the password.
bool verifica_estoque_produto_venda(const QString& descricao, const QString& controla_estoque,
                                    const QString& tipo_item, double estoque, double estoque_empenhado,
                                    double estoque_minimo, double quantidade) {
    // All three must hold for stock to be looked at: the company's option, the product's own
    // control and an item of type "1".
    if (textoEmpresa("VERIFICA_ESTOQUE_PRODUTO_VENDA") != QLatin1String("2") ||
        controla_estoque != QLatin1String("2") || tipo_item != QLatin1String("1")) {
        return true;
    }
    const QString produto = QStringLiteral("O Produto ") + descricao;
    const QString incluir = QStringLiteral("\rDesejas Incluir o Produto na Venda ?");
    QString pergunta;
    bool marcado = false;
    // Negative and zero stock are asked about whatever the quantity or the committed stock.
    if (estoque < 0) {
        pergunta = produto + QStringLiteral(" Encontra-se com o Estoque Negativo.") + incluir;
    } else if (estoque == 0) {
        pergunta = produto + QStringLiteral(" Encontra-se com o Estoque Insuficiente.") + incluir;
    } else {
        const double disponivel = estoque - estoque_empenhado;
        // A quantity of zero or less is checked as one unit. With stock 10 and 4 committed, 6 are
        // available: selling 7 leaves -1 and asks, while selling 6 leaves 0 and is not short.
        const double restante = disponivel - (quantidade > 0 ? quantidade : 1.0);
        if (disponivel <= 0 || restante < 0) {
            pergunta = produto + QStringLiteral(" Está com o Estoque Insuficiente.") + incluir;
        } else if (estoque_minimo != 0 && restante < estoque_minimo) {
            // Falling below the minimum is a notice, not a question. With 6 available and a
            // minimum of 2, selling 5 leaves 1 and warns. A minimum of 0 turns this check off.
            mostra_mensagem(produto + QStringLiteral(" Ficará com Estoque Inferior ao Mínimo Cadastrado no Sistema."));
            marcado = true;
        }
    }
    if (!pergunta.isEmpty()) {
        if (!mostra_confirmacao(pergunta)) {
            return false;
        }
        marcado = true;
    }
    // Reached after a "yes" or after the minimum notice, so with this option on, even the mere
    // notice needs the password.
    if (marcado && textoEmpresa("USA_SENHA_VENDA_SEM_ESTOQUE") == QLatin1String("2")) {
        return confirma_senha_prevencao();
    }
    return true;
}

// Gives the cheque credit still open: a limit of 1000 with 400 in outstanding cheques leaves 600.
// Without a positive limit there is no credit, and no query is run.
double calcula_saldo_disponivel_cheque(int cliente, double limite) {
    if (!(limite > 0)) {
        return 0;
    }
    // Cheques in the three listed statuses no longer use up the limit. One with a null STATUS is
    // not summed either, because NOT IN is not true for null.
    const double soma = valorUnico(
                            "SELECT SUM(VALOR) FROM MOV_CHEQUE_RECEBIDO WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE "
                            "AND STATUS NOT IN ('Repassado', 'Devolvido', 'Depósito Liberado')",
                            {{"EMPRESA", empresa_atual}, {"CLIENTE", cliente}})
                            .asDouble();
    // Compared at two places so that a floating-point remainder does not show up as credit:
    // 99.999999 against 100 counts as used up.
    if (arredonda_valor(soma, 2) >= arredonda_valor(limite, 2)) {
        return 0;
    }
    return limite - soma;
}

// Only informs: nothing is returned, so the sale is not held back by it.
void verifica_ultima_compra_cliente(int cliente) {
    if (origem_dados == QLatin1String("Frente Caixa") ||
        textoEmpresa("MENSAGEM_ULTIMA_COMPRA_CLIENTE") != QLatin1String("2")) {
        return;
    }
    const QString dias = textoEmpresa("DIAS_ULTIMA_COMPRA_CLIENTE");
    // The first day of the period counts as inside it: 30 days back from 31 March is 1 March, and
    // a purchase on that day suffices. A setting that is not a number gives 0 days, that is,
    // today.
    const QDate desde = relogio().date().addDays(-dias.toInt());
    // The first table with a purchase in the period ends the search; the message appears only
    // after all four have been tried.
    for (const char* tabela : {"MOV_CUPOM_FISCAL", "MOV_NOTA_FISCAL_VENDA", "MOV_PEDIDO_VENDA", "MOV_RECEITA"}) {
        const std::string sql = std::string("SELECT FIRST 1 NUMERO FROM ") + tabela +
                                " WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE AND EMISSAO >= :EMISSAO "
                                "ORDER BY EMISSAO DESC";
        if (valorUnico(sql.c_str(), {{"EMPRESA", empresa_atual}, {"CLIENTE", cliente}, {"EMISSAO", desde}})
                .asInteger() > 0) {
            return;
        }
    }
    mostra_mensagem(QStringLiteral("O Cliente selecionado não possúi nenhuma compra nos ultimos ") + dias +
                    QStringLiteral(" dias."));
}

bool verifica_cadastro_cliente_atualizado(int cliente) {
    // Without a recorded update the date falls back to 1899, which makes the age tens of thousands
    // of days and the registration outdated under any ordinary limit.
    const int dias = valorUnico(
                         "SELECT CAST(:HOJE AS DATE) - COALESCE(CLI_DATA_ULTIMA_ATUALIZACAO, CAST('31.12.1899' AS "
                         "DATE)) AS DIAS_ULTIMA_ATUALIZACAO FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO",
                         {{"HOJE", relogio().date()}, {"CADASTRO", cliente}})
                         .asInteger();
    const db::Field* limite = dm->qryempresa.findField("DIAS_ATUALIZA_CLIENTE_PERIODO");
    // The limit itself is still accepted: with 90 days allowed, day 90 is up to date and day 91 is
    // not. If the column is missing, the answer is outdated.
    return limite && limite->asInteger() >= dias;
}

bool verifica_atualizacao_cadastro_cliente(int cliente) {
    // The order matters: the option and the customer code are tested first, so the database is
    // queried only for a real customer with the option on.
    if (textoEmpresa("ATUALIZA_CLIENTE_PERIODO") != QLatin1String("2") || cliente < 1 ||
        verifica_cadastro_cliente_atualizado(cliente)) {
        return true;
    }
    mostra_mensagem(QStringLiteral("Os dados do cliente selecionado estão desatualizados!\n\nÉ necessário atualizar os "
                                   "dados cadastrais deste cliente.\n\nPara continuar sem atualizar, é necessário "
                                   "informar a senha administrativa."));
    return confirma_senha_prevencao();
}

bool verifica_bloqueio_crediario_cliente(int cliente) {
    // The result is bloqueio's, so true means allowed, not blocked, despite the name.
    return bloqueio(cliente, "CLI_BLOQUEAR_VENDA_CREDIARIO",
                    QStringLiteral("O cliente informado está bloqueado para vendas no crediário."));
}

bool verifica_bloqueio_cheque_cliente(int cliente) {
    return bloqueio(cliente, "CLI_BLOQUEAR_VENDA_CHEQUE",
                    QStringLiteral("O cliente informado está bloqueado para vendas com cheques."));
}

// The value of o_que decides what the number means: "Quantidade" gives how many returns are
// pending, "Número" the number of one of them. Anything else gives 0 without a query.
int consulta_devolucao_pendente_cliente(int cliente, const QString& o_que) {
    // Pending here means an authorised return invoice whose DEVOLUCAO_RECEBIDA is still '1'. Both
    // queries share this condition, so the count and the number speak of the same invoices.
    const char* condicao =
        " FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE AND FINALIDADE_EMISSAO_NFE = "
        "'Devolução' AND STATUS = 'NFE Autorizada' AND DEVOLUCAO_RECEBIDA = '1'";
    std::string sql;
    if (o_que == QLatin1String("Quantidade")) {
        sql = std::string("SELECT COUNT(NUMERO) QUANTIDADE_NOTAS") + condicao;
    } else if (o_que == QStringLiteral("Número")) {
        // There is no ORDER BY, so with several pending returns callers must not count on which
        // one is given.
        sql = std::string("SELECT FIRST 1 NUMERO") + condicao;
    } else {
        return 0;
    }
    return valorUnico(sql.c_str(), {{"EMPRESA", empresa_atual}, {"CLIENTE", cliente}}).asInteger();
}

}  // namespace zx
