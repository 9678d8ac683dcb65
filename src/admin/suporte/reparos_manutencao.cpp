// 2.4.4, 2.9.1, 2.3.4 and the "Teste" loader

#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/planilha.h"
#include "common/rotinas_texto.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/formato.h"
#include "platform/ui/message_driver.h"

#include <QStringList>

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zx::admin::suporte {
namespace reparos_manutencao {

// The till's coupon tables and, after the columns they share with the server's, their own
// columns in this order.
struct TabelaFrenteCaixa {
    // Serves both as a value compared with the system catalogue and as a quoted identifier, so its
    // case has to match the stored name exactly.
    const char* nome;
    std::vector<const char*> proprias;
};
// Built at the first call and kept for the program's life, so the returned reference stays valid.
const std::vector<TabelaFrenteCaixa>& tabelas_frente_caixa() {
    static const std::vector<TabelaFrenteCaixa> tabelas = {
        {"MOV_CUPOM_FISCAL", {"VALOR_IMPOSTO"}},
        {"MOV_IT_CUPOM_FISCAL", {"ALIQUOTA_IMPOSTO", "VALOR_IMPOSTO"}},
        {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO", {}},
    };
    return tabelas;
}

// Reads the column names from Firebird's system catalogue, in their stored order. The names are
// padded with blanks there, hence the TRIM: without it the two databases' names would be compared
// with their padding. A table the database doesn't have gives an empty list.
QStringList colunas_em_ordem(db::Connection& banco, db::Transaction* transacao,
                             const char* tabela) {
    db::Statement st(
        banco,
        R"sql(SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :TABELA ORDER BY RDB$FIELD_POSITION)sql",
        transacao);
    st.param("TABELA") = tabela;
    st.execute();
    QStringList colunas;
    while (st.next()) {
        colunas << st.field(0).asString();
    }
    return colunas;
}

// Names can't be bound as parameters in an ALTER TABLE, so they go into the text quoted, with
// inner quotes doubled: A"B becomes "A""B". Quoted names are case-sensitive, which suits names
// taken from the catalogue as stored.
std::string identificador(const QString& nome) {
    QString aspas = nome;
    aspas.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return ('"' + aspas + '"').toStdString();
}

// The shared columns by their rank in the server's order (its stored positions may have gaps
// and hold columns the till lacks), then the till's own; one transaction on the till database.
void reordena_colunas_frente_caixa(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral(
            "Deseja reordenar as Colunas da tabela MOV_CUPOM_FISCAL no Frente de Caixa?"))) {
        return;
    }
    // The pointer is tested first; a station without the till's module would otherwise fail on the
    // connection test.
    if (!dm_frente_caixa || !dm_frente_caixa->Firebird.connected()) {
        mostra_mensagem(
            QStringLiteral("O Banco de Dados do Frente de Caixa não está conectado nesta estação. "
                           "Verifique..."));
        return;
    }
    {
        BarraReparo barra(0, QStringLiteral("Atualizando registros. Aguarde..."));
        db::Transaction transacao(dm_frente_caixa->Firebird);
        transacao.start();
        for (const TabelaFrenteCaixa& tabela : tabelas_frente_caixa()) {
            // The server's order is only read, outside this transaction, which belongs to the till
            // database and can't serve the other connection.
            const QStringList servidor = colunas_em_ordem(dm->Firebird, nullptr, tabela.nome);
            const QStringList caixa =
                colunas_em_ordem(dm_frente_caixa->Firebird, &transacao, tabela.nome);
            // Filled in three passes until it holds each till column exactly once. With A, B, C, D
            // on the server and A, D, X, VALOR_IMPOSTO, B at the till, the passes give A, B, D,
            // then VALOR_IMPOSTO, then X.
            QStringList ordem;
            for (const QString& c : servidor) {
                if (caixa.contains(c)) {
                    ordem << c;
                }
            }
            for (const char* c : tabela.proprias) {
                // Both tests matter: an ALTER on a column the till lacks would fail, and a column
                // the server also has was already placed by the first pass.
                if (caixa.contains(QLatin1String(c)) && !ordem.contains(QLatin1String(c))) {
                    ordem << QLatin1String(c);
                }
            }
            // Columns known to neither list go last in their present order, so that the positions
            // below cover the whole table.
            for (const QString& c : caixa) {
                if (!ordem.contains(c)) {
                    ordem << c;
                }
            }
            // Goes from left to right because placing a column shifts the ones after it: those
            // already placed stay where they are. POSITION counts from 1, hence i + 1.
            for (int i = 0; i < ordem.size(); ++i) {
                db::Statement st(dm_frente_caixa->Firebird,
                                 "ALTER TABLE " + identificador(QLatin1String(tabela.nome)) +
                                     " ALTER " + identificador(ordem[i]) + " POSITION " +
                                     std::to_string(i + 1),
                                 &transacao);
                st.execute();
            }
        }
        // A single commit after all three tables; an exception in any of them leaves before it.
        transacao.commit();
    }
    mostra_mensagem(QStringLiteral("Tabelas Atualizadas com Sucesso."));
}

// A note without XML or with the summary only is marked as duplicated when a complete one with the
// same access key exists. The complete row itself isn't touched, and rows already marked "Sim"
// don't match again. The company isn't part of the comparison.
void corrige_notas_duplicadas(Tfrmsuporte&) {
    if (!confirma_reparo(
            QStringLiteral("Corrigir notas duplicadas na tela de Manifestação do Destinatário?"))) {
        return;
    }
    // The bar and the transaction live in the inner block, so both are gone before either message
    // opens, whether the block ends normally or by an exception.
    try {
        {
            BarraReparo barra(0, QStringLiteral("Corrigindo nota duplicadas na tela de MD-e"));
            TransacaoReparo transacao;
            transacao.executa(
                R"sql(UPDATE MOV_REGISTRO_NF_DESTINADA D SET D.DUPLICADA = :SIM WHERE D.DUPLICADA = :NAO AND D.TIPO_XML IN (:SEM_XML, :RESUMIDO) AND EXISTS (SELECT 1 FROM MOV_REGISTRO_NF_DESTINADA C WHERE C.CHAVE_ACESSO = D.CHAVE_ACESSO AND C.TIPO_XML = :COMPLETO))sql",
                {{"SIM", db::Value("Sim")},
                 {"NAO", db::Value("Não")},
                 {"SEM_XML", db::Value("Sem XML")},
                 {"RESUMIDO", db::Value("Resumido")},
                 {"COMPLETO", db::Value("Completo")}});
            transacao.confirma();
        }
        mostra_mensagem(QStringLiteral("Correção concluída com sucesso."));
    } catch (const std::exception& e) {
        // The pointer form of dynamic_cast gives null for other exceptions. A database error
        // brings its own message as a QString, while what() is bytes that have to be decoded from
        // the local encoding.
        const auto* banco = dynamic_cast<const db::Error*>(&e);
        mostra_mensagem(
            QStringLiteral("Erro ao corrigir notas fiscais duplicadas na tela de Manifestação do "
                           "Destinatário.\n\n") +
            (banco ? banco->message() : QString::fromLocal8Bit(e.what())));
    }
}

void corrige_tipo_pessoa(Tfrmsuporte&) {
    if (!confirma_reparo(
            QStringLiteral("Deseja Corrigir o campo TIPO_PESSOA no Cadastro de Pessoas?"))) {
        return;
    }
    {
        BarraReparo barra(0, QStringLiteral("Corrigindo os Registros. Aguarde..."));
        TransacaoReparo transacao;
        // Puts a single blank in place of NULL and doesn't try to work out the person's type. Rows
        // that hold a value are left alone, so a second run changes nothing.
        transacao.executa(
            R"sql(UPDATE CAD_PESSOA SET TIPO_PESSOA = ' ' WHERE TIPO_PESSOA IS NULL)sql", {});
        transacao.confirma();
    }
    mostra_mensagem(QStringLiteral("Cadastro de Pessoas Atualizado com Sucesso."));
}

// One stock-movement item of the sheet, as it is inserted.
struct ItemMovimentacao {
    // Counted from 1, as a spreadsheet shows its rows; it labels the insert of this item.
    int linha_planilha = 0;
    int empresa = 0, numero = 0, seq = 0, produto = 0, motivo = 0;
    double quantidade = 0;
};

// Good for 0 to 25 only, A to Z; the columns read as whole numbers here go up to 6, which gives G.
QString letra_coluna(int coluna) {
    return QString(QChar(u'A' + coluna));
}

// A whole number of the sheet, or the message naming its row and column.
std::optional<int> inteiro_planilha(const Planilha& planilha, int coluna, int linha,
                                    QString& erro) {
    const QString texto = planilha.celula(coluna, linha).trimmed();
    bool ok = false;
    // A blank cell fails as well, and so does "12,5": there is no default for these columns.
    const int valor = texto.toInt(&ok);
    if (!ok) {
        // Row and column are given as the user sees them: linha 4 and coluna 6 are named as row 5,
        // column G.
        erro = QStringLiteral(
                   "A linha %1 da planilha, coluna %2, não tem um número inteiro (\"%3\"). "
                   "Nenhum registro foi gerado. Verifique...")
                   .arg(linha + 1)
                   .arg(letra_coluna(coluna), texto);
        return std::nullopt;
    }
    return valor;
}

// Cells holding only blanks count as empty.
bool linha_vazia(const Planilha& planilha, int linha) {
    for (int c = 0; c < planilha.colunas; ++c) {
        if (!planilha.celula(c, linha).trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

// Every row checked before the first is written, so a bad row leaves the stock untouched.
std::optional<std::vector<ItemMovimentacao>> le_itens(const Planilha& planilha, QString& erro) {
    std::vector<ItemMovimentacao> itens;
    // Row 0 holds the headings.
    for (int linha = 1; linha < planilha.linhas; ++linha) {
        // Passed over before any cell is read as a number, otherwise a blank row at the end of the
        // sheet would refuse the whole file.
        if (linha_vazia(planilha, linha)) {
            continue;
        }
        ItemMovimentacao item;
        item.linha_planilha = linha + 1;
        // Pairs each sheet column with the field it fills; the pairs hold pointers, so the values
        // land in item itself. Column 4 isn't read, and column 5, the quantity, is handled below
        // because it may have decimals.
        for (auto [coluna, destino] :
             {std::pair{0, &item.empresa}, std::pair{1, &item.numero}, std::pair{2, &item.seq},
              std::pair{3, &item.produto}, std::pair{6, &item.motivo}}) {
            const auto valor = inteiro_planilha(planilha, coluna, linha, erro);
            if (!valor) {
                return std::nullopt;
            }
            *destino = *valor;
        }
        const QString quantidade = planilha.celula(5, linha);
        // The 0 put in front keeps the value and lets an empty text be read: "12,5" becomes
        // "012,5", and a blank cell becomes "0" and so a quantity of zero.
        const auto numero =
            ui::leNumero(QLatin1Char('0') + extrai_numeros_virgula_ponto(quantidade));
        if (!numero) {
            erro = QStringLiteral(
                       "A linha %1 da planilha, coluna F, não tem uma quantidade válida (\"%2\"). "
                       "Nenhum registro foi gerado. Verifique...")
                       .arg(linha + 1)
                       .arg(quantidade);
            return std::nullopt;
        }
        item.quantidade = *numero;
        itens.push_back(item);
    }
    return itens;
}

// Loads the chosen file into the window's grid, turns the grid into checked items and inserts them
// in one transaction. The items are complete before the transaction is opened.
void gera_itens_movimentacao_estoque(Tfrmsuporte& janela) {
    if (!confirma_reparo(
            QStringLiteral("Deseja gerar os registros da tabela MOV_IT_MOVIMENTACAO_ESTOQUE?"))) {
        return;
    }
    const QString arquivo = ui::messageDriver().chooseFile(
        QStringLiteral("CSV|*.csv|Excel(xls)|*.xls|Excel(xlsx)|*.xlsx"));
    // An empty name means that no file was chosen; the repair ends without a message.
    if (arquivo.isEmpty()) {
        return;
    }
    QString erro;
    {
        BarraReparo barra(0, QStringLiteral("Abrindo arquivo. Aguarde..."));
        // Ends without the message at the bottom, which would otherwise announce success with erro
        // still empty.
        if (!carrega_planilha_grade(janela.StringGrid1(), arquivo)) {
            return;
        }
        const auto itens = le_itens(planilha_da_grade(janela.StringGrid1()), erro);
        // Without items erro already holds the reason, and no transaction is opened. A sheet with
        // headings only gives an empty list, not a missing one, and ends as a success with nothing
        // inserted.
        if (itens) {
            TransacaoReparo transacao;
            for (const ItemMovimentacao& item : *itens) {
                // The line's trigger moves the product's stock: its digest is made again with it.
                transacao.protege(QStringLiteral("CAD_PRODUTO"),
                                  {{QStringLiteral("EMPRESA"), QString::number(item.empresa)},
                                   {QStringLiteral("CADASTRO"), QString::number(item.produto)}});
                // The label carries the sheet's row number, so that a statement can be traced back
                // to its line in the file.
                transacao.executa(
                    R"sql(INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, MOTIVO_MOVIMENTACAO_ESTOQUE) VALUES (:EMPRESA, :NUMERO, :SEQ, :PRODUTO, :QUANTIDADE, :MOTIVO))sql",
                    {{"EMPRESA", db::Value(item.empresa)},
                     {"NUMERO", db::Value(item.numero)},
                     {"SEQ", db::Value(item.seq)},
                     {"PRODUTO", db::Value(item.produto)},
                     {"QUANTIDADE", db::Value(item.quantidade)},
                     {"MOTIVO", db::Value(item.motivo)}},
                    QStringLiteral("Linha %1 da planilha").arg(item.linha_planilha));
            }
            // Confirmed once after the last item: an exception at row 50 leaves none of the
            // earlier 49 in the stock.
            transacao.confirma();
        }
    }
    mostra_mensagem(erro.isEmpty() ? QStringLiteral("Registros gerados com sucesso. Verifique...")
                                   : erro);
}

}  // namespace reparos_manutencao

// The names are qualified because this function stands outside the inner namespace.
void registra_reparos_manutencao() {
    registra_reparo(QStringLiteral("N244ReordenarasColunasdosCuponsFisicaisnoFrentedeCaixa1"),
                    reparos_manutencao::reordena_colunas_frente_caixa);
    registra_reparo(QStringLiteral("BtnMDeCorrigirNotasDuplicadas"),
                    reparos_manutencao::corrige_notas_duplicadas);
    registra_reparo(QStringLiteral("N234CorrigirocampoTIPOPESSOAdoCadastrodePessoas1"),
                    reparos_manutencao::corrige_tipo_pessoa);
    registra_reparo(QStringLiteral("Button1"), reparos_manutencao::gera_itens_movimentacao_estoque);
}

}  // namespace zx::admin::suporte
