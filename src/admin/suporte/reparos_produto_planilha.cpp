// Product data from spreadsheets: references by barcode, general data and taxes in bulk, and
// the packing volumes, weights and cubage the furniture makers publish.

#include "admin/suporte/codigos_instalacao.h"
#include "admin/suporte/ferramentas_planilha.h"
#include "admin/suporte/planilha_reparo.h"
#include "admin/suporte/produto_planilha.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/erros_banco.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/planilha.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/message_driver.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zx::admin::suporte {

// ---- shared by the supplier and maker sheets ---------------------------------------------------

QString designacao_pessoa(int codigo) {
    // A person with no registered name is shown by the code itself, so code 57 without a name
    // gives "57" and the captions and questions built on this still say whom they mean.
    const QString nome = nome_pessoa_registrada(codigo);
    return nome.isEmpty() ? QString::number(codigo) : nome;
}

// Gives a caption in each case: the person's name or code when the setting holds a positive code,
// a "not configured" text for zero or less, and the setting's own key when reading it throws. A
// code missing from the table yields an empty text rather than an exception.
QString designacao_fornecedor(CodigoInstalacao codigo) {
    try {
        const int pessoa = codigo_instalacao(codigo);
        return pessoa > 0 ? designacao_pessoa(pessoa)
                          : QStringLiteral("(fabricante não configurado)");
    } catch (const std::exception&) {
        // The caption must not keep the window from opening: the tool itself tells the fault.
        for (const DefinicaoCodigoInstalacao& d : tabela_codigos_instalacao()) {
            if (d.codigo == codigo) {
                return QString::fromLatin1(d.chave);
            }
        }
        return {};
    }
}

// Runs one sheet from file choice to refusal message. True means trabalho ran to its end. False
// covers a cancelled choice, a failed load and a refused cell, so callers just return without a
// success message. Only ErroCelula is caught here; any other exception passes through to the
// caller.
bool trabalha_planilha(Tfrmsuporte& janela, const QString& filtro, const QString& texto,
                       const std::function<void(const Planilha&, BarraReparo&)>& trabalho) {
    const QString arquivo = ui::messageDriver().chooseFile(filtro);
    if (arquivo.isEmpty()) {
        return false;
    }
    // The refusal is kept outside the inner block so that the progress bar is destroyed before the
    // message is shown; showing it inside the catch would leave the bar open behind the message.
    std::optional<ErroCelula> recusa;
    {
        // The bar starts with a total of 0 because the row count is known only after the grid is
        // loaded.
        BarraReparo barra(0, texto);
        if (!carrega_planilha_grade(janela.StringGrid1(), arquivo)) {
            return false;
        }
        const Planilha& planilha = planilha_da_grade(janela.StringGrid1());
        barra.define_total(planilha.linhas);
        try {
            trabalho(planilha, barra);
        } catch (const ErroCelula& e) {
            // By now the stack of trabalho is unwound, and its transaction left scope without
            // reaching confirma(). The error is copied because e ends with the catch block.
            recusa = e;
        }
    }
    if (recusa) {
        mostra_recusa_celula(*recusa);
        return false;
    }
    return true;
}

// The text promises that nothing was saved. That holds because the sheet tools here use one
// transaction for the whole sheet and confirm it after the last row. A tool that confirmed row by
// row could not use this message.
void mostra_recusa_celula(const ErroCelula& erro) {
    mostra_mensagem(erro.mensagem() +
                    QStringLiteral("\r\nNenhuma Alteração foi Gravada. Verifique..."));
}

// Reads a whole number from a cell. An empty cell gives vazio when the caller passes one; without
// it, the empty text goes to the number reader like any other text. Column comes before row here,
// while ErroCelula takes the row first, so mind the order when throwing.
int inteiro_celula(const Planilha& planilha, int coluna, int linha, std::optional<int> vazio) {
    const QString celula = planilha.celula(coluna, linha).trimmed();
    if (celula.isEmpty() && vazio) {
        return *vazio;
    }
    const std::optional<double> n = le_numero_brasileiro(celula);
    // Refuses text that is no number, values with a fraction (12.5 truncates to 12 and differs)
    // and values beyond a 32-bit int (2147483648 is whole but one too large). The final cast to
    // int therefore loses nothing.
    if (!n || *n != static_cast<double>(static_cast<long long>(*n)) || *n > 2147483647.0 ||
        *n < -2147483648.0) {
        throw ErroCelula(linha, coluna);
    }
    return static_cast<int>(*n);
}

// Looks for the barcode only among the given supplier's products, so the same barcode under
// another supplier is not touched. When several products of the supplier carry it, MIN picks the
// lowest code, which keeps the choice the same from run to run.
std::optional<int> produto_fornecedor_codigo_barra(TransacaoReparo& transacao, int fornecedor,
                                                   const QString& codigo_barra) {
    const LinhasReparo l = transacao.seleciona(
        R"sql(SELECT MIN(P.CADASTRO) FROM CAD_PRODUTO P
    JOIN CAD_IT_PRODUTO_CODIGO_BARRA B ON B.EMPRESA = P.EMPRESA AND B.PRODUTO = P.CADASTRO
    WHERE P.EMPRESA = :EMPRESA AND P.FORNECEDOR = :FORNECEDOR AND B.CODIGO_BARRA = :CODIGO_BARRA)sql",
        {{"EMPRESA", db::Value(empresa_atual)},
         {"FORNECEDOR", db::Value(fornecedor)},
         {"CODIGO_BARRA", db::Value(codigo_barra)}});
    // MIN without GROUP BY returns one row even when nothing matches, with NULL in it, so the null
    // test is what detects "not found"; an empty result alone would not.
    if (l.empty() || l[0][0].isNull()) {
        return std::nullopt;
    }
    return l[0][0].asInteger();
}

// Names the product by its full key, company and code. The updates of CAD_PRODUTO here make this
// call first, in the same transaction; keep that order in new tools.
void protege_produto(TransacaoReparo& transacao, int produto) {
    transacao.protege(QStringLiteral("CAD_PRODUTO"),
                      {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                       {QStringLiteral("CADASTRO"), QString::number(produto)}});
}

// Writes one package of a product, with the barcode as its identity within the product: a known
// barcode is updated, a new one inserted. Returns true for an insert and false for an update. This
// is what lets the volume sheets be run again without doubling rows.
bool grava_volume(TransacaoReparo& transacao, int produto, const QString& codigo_barra,
                  const QString& referencia, int volume, const QString& linha) {
    const ParametrosReparo chave = {{"EMPRESA", db::Value(empresa_atual)},
                                    {"PRODUTO", db::Value(produto)},
                                    {"CODIGO_BARRA", db::Value(codigo_barra)}};
    const LinhasReparo existente = transacao.seleciona(
        R"sql(SELECT MIN(SEQ) FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO AND CODIGO_BARRA = :CODIGO_BARRA)sql",
        chave);
    // On an update only the reference and volume number change; unit, stock and origin stay as
    // they are. If the product holds the barcode more than once, only the row with the lowest SEQ
    // is changed.
    if (!existente.empty() && !existente[0][0].isNull()) {
        transacao.executa(
            R"sql(UPDATE CAD_IT_PRODUTO_CODIGO_BARRA SET REFERENCIA = :REFERENCIA, VOLUME = :VOLUME WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO AND SEQ = :SEQ)sql",
            {{"REFERENCIA", db::Value(referencia)},
             {"VOLUME", db::Value(volume)},
             {"EMPRESA", db::Value(empresa_atual)},
             {"PRODUTO", db::Value(produto)},
             {"SEQ", existente[0][0]}},
            linha);
        return false;
    }
    // SEQ counts within the product: with 1, 2 and 5 present the new row gets 6, and the first row
    // of a product gets 1 through COALESCE. Rows inserted earlier in the same transaction are
    // counted too, so the packages of one sheet row get successive numbers.
    transacao.executa(
        R"sql(INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, REFERENCIA, ESTOQUE, UNIDADE, UNIDADE_CONVERSAO, ORIGEM, VOLUME)
    VALUES (:EMPRESA, :PRODUTO,
      (SELECT COALESCE(MAX(SEQ), 0) + 1 FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO),
      :CODIGO_BARRA, :REFERENCIA, 0, 'UN', 1, 'Volume', :VOLUME))sql",
        {{"EMPRESA", db::Value(empresa_atual)},
         {"PRODUTO", db::Value(produto)},
         {"CODIGO_BARRA", db::Value(codigo_barra)},
         {"REFERENCIA", db::Value(referencia)},
         {"VOLUME", db::Value(volume)}},
        linha);
    return true;
}

// Row indexes count from 0 while the spreadsheet shows rows from 1, so index 1, the first row
// under a single title, reads "Linha 2 da planilha".
QString linha_planilha(int linha) {
    return QStringLiteral("Linha %1 da planilha").arg(linha + 1);
}

// Column A holds the new reference and column B the barcode; row 0 is the title. Rows without a
// barcode, or whose barcode belongs to no product of the supplier, are passed over without a
// message.
void referencias_por_codigo_barra(const Planilha& planilha, BarraReparo& barra, int fornecedor) {
    TransacaoReparo transacao;
    for (int linha = 1; linha < planilha.linhas; ++linha) {
        barra.passo();
        const QString codigo_barra = planilha.celula(1, linha).trimmed();
        if (codigo_barra.isEmpty()) {
            continue;
        }
        const std::optional<int> produto =
            produto_fornecedor_codigo_barra(transacao, fornecedor, codigo_barra);
        if (!produto) {
            continue;
        }
        protege_produto(transacao, *produto);
        transacao.executa(
            R"sql(UPDATE CAD_PRODUTO SET REFERENCIA = :REFERENCIA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql",
            {{"REFERENCIA", db::Value(planilha.celula(0, linha).trimmed())},
             {"EMPRESA", db::Value(empresa_atual)},
             {"CADASTRO", db::Value(*produto)}},
            linha_planilha(linha));
    }
    // The only confirmation for the whole sheet: an exception on any row leaves the function
    // before this line.
    transacao.confirma();
}

namespace reparos_produto_planilha {

// The products of the company in use that one condition finds, in code order.
std::vector<int> produtos(TransacaoReparo& transacao, const std::string& condicao,
                          const ParametrosReparo& parametros) {
    // The company filter is added here, so callers must not pass EMPRESA themselves. condicao is
    // joined into the SQL as text: keep it a fixed string with its values in parametros, and put
    // parentheses around an OR, since it follows an AND and would otherwise escape the company
    // filter.
    ParametrosReparo p = parametros;
    p.emplace_back("EMPRESA", db::Value(empresa_atual));
    std::vector<int> codigos;
    for (const auto& l :
         transacao.seleciona("SELECT CADASTRO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND " +
                                 condicao + " ORDER BY CADASTRO",
                             p)) {
        codigos.push_back(l[0].asInteger());
    }
    return codigos;
}

// Goes through produtos so that the test is limited to the company in use: a code that exists only
// in another company counts as absent.
bool existe_produto(TransacaoReparo& transacao, int codigo) {
    return !produtos(transacao, "CADASTRO = :CADASTRO", {{"CADASTRO", db::Value(codigo)}}).empty();
}

// ---- 2.2.10: references by barcode -------------------------------------------------------------

void referencia_pelo_codigo_barra(Tfrmsuporte& janela) {
    if (!confirma_reparo(
            QStringLiteral("Deseja alterar a referência dos produtos pelo código de barras?"))) {
        return;
    }
    // The person query hands back its choice through shared globals. They are cleared first, so
    // that closing the query without choosing leaves 0 in codigo_retorno instead of the choice of
    // an earlier query.
    texto_retorno.clear();
    codigo_retorno = 0;
    // Exactly one kind of person is switched on. The other flags are shared state that an earlier
    // screen may have left set, so each is turned off explicitly.
    consulta_fornecedores = true;
    consulta_clientes = consulta_vendedores = consulta_funcionarios = consulta_transportadoras =
        consulta_convenios = false;
    origem_dados = QStringLiteral("Servidor");
    abre_tela_ou_avisa(QStringLiteral("frmcons_pessoa"), QStringLiteral("Consulta das Pessoas"),
                       &janela);
    // Sets the current screen title back to this window's once the query has returned.
    titulo_tela_atual = janela.windowTitle();
    // The choice is copied at once, since codigo_retorno is shared and the work below still goes
    // through the file choice and the sheet. Zero or less means that no supplier was chosen, and
    // the tool ends quietly.
    const int fornecedor = codigo_retorno;
    if (fornecedor <= 0) {
        return;
    }
    if (!trabalha_planilha(janela, QStringLiteral("Excel(xlsx)|*.xlsx|CSV|*.csv|Excel(xls)|*.xls"),
                           QStringLiteral("Atualizando produtos"),
                           [&](const Planilha& p, BarraReparo& b) {
                               referencias_por_codigo_barra(p, b, fornecedor);
                           })) {
        return;
    }
    mostra_mensagem(QStringLiteral("Produtos atualizados com sucesso!"));
}

// ---- 2.2.11: general data and taxes ------------------------------------------------------------

const QString kArquivoErros = QStringLiteral("ERROS_IMPORTACAO_PRODUTOS.TXT");

// A row the import refused: the product keeps its data and the row is listed in the file.
struct Falha {
    // Counted from 1, as the user sees it in the spreadsheet: importa_planilha stores its index
    // plus 1.
    int linha;        // sheet row
    // The raw text of column A when it cannot be read as a code; for later refusals the parsed
    // code, so "1.234" is listed as 1234.
    QString produto;  // as the sheet gives it
    QString etapa;
    QString motivo;
};

// Totals of one sheet. A single row can add to both erros and erros_codigo_barra, because the two
// steps are tried separately. Rows skipped for an empty or unknown product add to none of them.
struct Importacao {
    int atualizados = 0;
    int erros = 0;
    int erros_codigo_barra = 0;
};

// A column set from a cell.
struct Atribuicao {
    // Goes into the UPDATE both as column name and as parameter name, so it must be a fixed name
    // from the code and not text taken from the sheet.
    const char* coluna;
    db::Value valor;
};

// Worded like the tail that importa_planilha cuts from an ErroCelula message, so a bad product
// code and a bad data cell read alike in the error list.
QString motivo_celula(int coluna) {
    return QStringLiteral("coluna %1: valor inválido.").arg(letra_coluna(coluna));
}

// Line breaks are flattened to single spaces because the error list keeps one refused row per
// line.
QString motivo_banco(const db::Error& e) {
    return mensagem_erro_banco(e, &dm->Firebird, QStringLiteral("CAD_PRODUTO"))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .simplified();
}

// The import's statements, each prepared once for the whole sheet.
class Comandos {
public:
    // Only a reference is kept and the cached statements run on that transaction, so the
    // TransacaoReparo must outlive this object. In importa_planilha it is declared first and is
    // therefore destroyed last.
    explicit Comandos(TransacaoReparo& transacao) : transacao_(transacao) {}

    // The SQL text is the cache key. Rows that fill the same columns share one statement, and each
    // new combination of filled columns adds another. The cache owns the statement, so the
    // returned reference is valid as long as this object lives.
    db::Statement& prepara(const std::string& sql, const ParametrosReparo& parametros) {
        auto& st = cache_[sql];
        if (!st) {
            st = std::make_unique<db::Statement>(dm->Firebird, sql, &transacao_.transacao());
        }
        // A reused statement is closed before new values are bound. Nothing here resets a
        // parameter, so parametros has to give a value for each one in the text; otherwise a row
        // could run with data from the row before.
        st->close();
        for (const auto& [nome, valor] : parametros) {
            st->param(nome) = valor;
        }
        return *st;
    }
    // A statement that may be refused without ending the import: a refused statement changes
    // nothing (each statement is whole), the transaction goes on.
    std::optional<QString> tenta(const std::string& sql, const ParametrosReparo& parametros) {
        // No value means success; otherwise the reason, ready for the error list. The database's
        // own message goes to the log, the translated one to the user. Only db::Error is turned
        // into a refusal; other exceptions end the import.
        try {
            prepara(sql, parametros).execute();
            return std::nullopt;
        } catch (const db::Error& e) {
            grava_log_erro(e.message());
            return motivo_banco(e);
        }
    }

private:
    TransacaoReparo& transacao_;
    std::map<std::string, std::unique_ptr<db::Statement>> cache_;
};

// The row's columns from the cells: one column per non-empty cell. A cell that is no number
// where one is needed refuses the row (the column named).
using LeAtribuicoes = std::function<std::vector<Atribuicao>(const Planilha&, int)>;

std::vector<Atribuicao> atribuicoes_gerais(const Planilha& p, int linha) {
    std::vector<Atribuicao> a;
    const auto texto = [&](int coluna) { return p.celula(coluna, linha).trimmed(); };
    if (!texto(3).isEmpty()) {
        a.push_back({"UNIDADE", db::Value(texto(3))});
    }
    if (!texto(4).isEmpty()) {
        a.push_back({"DESCRICAO", db::Value(texto(4))});
    }
    if (!texto(7).isEmpty()) {
        a.push_back({"SUBGRUPO_PRODUTO", db::Value(inteiro_celula(p, 7, linha))});
    }
    if (!texto(8).isEmpty()) {
        a.push_back({"LINHA_PRODUTO", db::Value(inteiro_celula(p, 8, linha))});
    }
    if (!texto(9).isEmpty()) {
        a.push_back({"PRECO_VENDA", db::Value(numero_celula(p, 9, linha))});
    }
    return a;
}

// Tax sheet, with the same rule that an empty cell leaves the product's column alone. Its column
// positions differ from the general sheet's, so the two readers cannot be exchanged.
std::vector<Atribuicao> atribuicoes_impostos(const Planilha& p, int linha) {
    std::vector<Atribuicao> a;
    const auto texto = [&](int coluna) { return p.celula(coluna, linha).trimmed(); };
    if (!texto(1).isEmpty()) {
        a.push_back({"CLASSIFICACAO_FISCAL", db::Value(texto(1))});
    }
    if (!texto(2).isEmpty()) {
        // The code is stored with three digits, so "60" in the cell becomes "060". Spreadsheets
        // tend to drop leading zeros from cells they take for numbers.
        a.push_back({"TRIBUTO_ICMS", db::Value(completa_zeros_esquerda(texto(2), 3))});
    }
    if (!texto(3).isEmpty()) {
        a.push_back({"ALIQUOTA_ICMS", db::Value(numero_celula(p, 3, linha))});
    }
    if (!texto(4).isEmpty()) {
        // One cell feeds both columns: PIS and COFINS get the same code from column E.
        a.push_back({"TRIBUTO_PIS", db::Value(texto(4))});
        a.push_back({"TRIBUTO_COFINS", db::Value(texto(4))});
    }
    // A PIS or COFINS rate of its own makes the product one of the "PIS/COFINS" kind; column G
    // is read only when F gives none.
    if (numero_celula(p, 5, linha, 0.0) != 0.0 || numero_celula(p, 6, linha, 0.0) != 0.0) {
        a.push_back({"PIS_COFINS", db::Value(QStringLiteral("2"))});
    }
    if (!texto(7).isEmpty()) {
        a.push_back({"CEST", db::Value(texto(7))});
    }
    return a;
}

// One sheet of the import, in its own transaction: each row's product (column A, its first
// point dropped: "1.234" is product 1234) gets the row's columns; the general sheet also gives
// the product the barcode of column C when it lacks it.
Importacao importa_planilha(const Planilha& planilha, BarraReparo& barra, const QString& etapa,
                            const LeAtribuicoes& le, bool codigo_barra,
                            std::vector<Falha>& falhas) {
    Importacao r;
    TransacaoReparo transacao;
    // Comandos builds its statements directly on the underlying transaction instead of going
    // through the calls of TransacaoReparo, so the transaction is started explicitly before they
    // are prepared.
    transacao.transacao().startIfNone();
    Comandos comandos(transacao);
    // The company's products and their barcodes, read once: a sheet of many thousand rows would
    // otherwise ask for each.
    std::unordered_set<int> produtos_empresa;
    for (const auto& l :
         transacao.seleciona("SELECT CADASTRO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA",
                             {{"EMPRESA", db::Value(empresa_atual)}})) {
        produtos_empresa.insert(l[0].asInteger());
    }
    // The separator keeps the two parts apart: without it, product 12 with barcode "345" and
    // product 123 with barcode "45" would both give "12345". The code is trimmed so that a stored
    // value with padding matches the trimmed cell.
    const auto chave_barras = [](int produto, const QString& codigo) {
        return QString::number(produto) + QChar(0x1f) + codigo.trimmed();
    };
    QSet<QString> barras_empresa;
    // Loaded only for the sheet that writes barcodes; for the tax sheet the set stays empty and is
    // not consulted.
    if (codigo_barra) {
        for (const auto& l : transacao.seleciona(
                 "SELECT PRODUTO, CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = "
                 ":EMPRESA AND CODIGO_BARRA IS NOT NULL",
                 {{"EMPRESA", db::Value(empresa_atual)}})) {
            barras_empresa.insert(chave_barras(l[0].asInteger(), l[1].asString()));
        }
    }
    for (int linha = 1; linha < planilha.linhas; ++linha) {
        barra.passo();
        const QString codigo_texto = planilha.celula(0, linha).trimmed();
        if (codigo_texto.isEmpty()) {
            continue;
        }
        QString sem_ponto = codigo_texto;
        // Only the first point goes: "1.234" becomes 1234, while "1.234.567" becomes "1234.567",
        // which toInt rejects, and the row is listed as an error in column A.
        if (const qsizetype ponto = sem_ponto.indexOf(QLatin1Char('.')); ponto >= 0) {
            sem_ponto.remove(ponto, 1);
        }
        bool ok = false;
        const int produto = sem_ponto.toInt(&ok);
        if (!ok || produto <= 0) {
            falhas.push_back({linha + 1, codigo_texto, etapa, motivo_celula(0)});
            ++r.erros;
            continue;
        }
        // A code the company does not have is skipped without being counted or listed, unlike an
        // unreadable code, which is an error.
        if (!produtos_empresa.contains(produto)) {
            continue;
        }
        std::vector<Atribuicao> atribuicoes;
        std::optional<QString> recusa;
        // ErroCelula is caught per row here, so it does not reach trabalha_planilha and one bad
        // cell costs only its own row, not the whole sheet.
        try {
            atribuicoes = le(planilha, linha);
        } catch (const ErroCelula& e) {
            const QString m = e.mensagem();
            // Drops everything up to the first comma and space, since the list already gives the
            // row number. This depends on the message keeping its row part before that comma.
            recusa = m.mid(m.indexOf(QLatin1String(", ")) + 2);  // "coluna F: valor inválido."
        }
        // Builds the UPDATE from the filled cells only. A row with just unit and price gives "SET
        // UNIDADE = :UNIDADE, PRECO_VENDA = :PRECO_VENDA". With no filled cell there would be no
        // valid SET list, so the statement is skipped and the row counts neither as updated nor as
        // refused.
        if (!recusa && !atribuicoes.empty()) {
            std::string sql = "UPDATE CAD_PRODUTO SET ";
            ParametrosReparo parametros;
            for (std::size_t i = 0; i < atribuicoes.size(); ++i) {
                const std::string coluna = atribuicoes[i].coluna;
                sql += (i ? ", " : "") + coluna + " = :" + coluna;
                parametros.emplace_back(coluna, atribuicoes[i].valor);
            }
            sql += " WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO";
            parametros.emplace_back("EMPRESA", db::Value(empresa_atual));
            parametros.emplace_back("CADASTRO", db::Value(produto));
            protege_produto(transacao, produto);
            recusa = comandos.tenta(sql, parametros);
            if (!recusa) {
                ++r.atualizados;
            }
        }
        // Cell refusals and database refusals meet here, so a row's data step is listed at most
        // once. There is no continue: the barcode step below still runs for a row whose data was
        // refused.
        if (recusa) {
            falhas.push_back({linha + 1, QString::number(produto), etapa, *recusa});
            ++r.erros;
        }
        const QString barras = planilha.celula(2, linha).trimmed();
        if (!codigo_barra || barras.isEmpty()) {
            continue;
        }
        const ParametrosReparo p = {{"EMPRESA", db::Value(empresa_atual)},
                                    {"PRODUTO", db::Value(produto)},
                                    {"CODIGO_BARRA", db::Value(barras)},
                                    {"UNIDADE", db::Value(planilha.celula(3, linha).trimmed())}};
        if (barras_empresa.contains(chave_barras(produto, barras))) {
            continue;
        }
        // NULLIF stores an empty unit cell as NULL instead of an empty text. A refusal here is
        // counted apart from the data errors and leaves the product's update in place.
        if (const auto erro = comandos.tenta(
                R"sql(INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, UNIDADE, UNIDADE_CONVERSAO, ORIGEM)
    VALUES (:EMPRESA, :PRODUTO,
      (SELECT COALESCE(MAX(SEQ), 0) + 1 FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO),
      :CODIGO_BARRA, NULLIF(:UNIDADE, ''), 1, 'Produto'))sql",
                p)) {
            falhas.push_back(
                {linha + 1, QString::number(produto), QStringLiteral("código de barras"), *erro});
            ++r.erros_codigo_barra;
        } else {
            // Remembers the new pair so that a second row with the same product and barcode is not
            // inserted again. A refused pair is not added, so a later row with it is tried afresh.
            barras_empresa.insert(chave_barras(produto, barras));
        }
    }
    // Confirms even when some rows were refused: the accepted rows are saved and the refused ones
    // are left to the error list.
    transacao.confirma();
    return r;
}

// The refused rows of the run so far, one a line, in the program's folder.
QString grava_falhas(const std::vector<Falha>& falhas) {
    const QString arquivo = QDir(obtem_diretorio_programa()).filePath(kArquivoErros);
    QStringList linhas;
    // The three texts are filled in by one arg call, which replaces its markers in a single pass.
    // Chained calls would take a "%3" or "%4" inside the product text or the database message for
    // a marker of the line.
    for (const Falha& f : falhas) {
        linhas << QStringLiteral("Linha %1, produto %2 (%3): %4")
                      .arg(f.linha)
                      .arg(f.produto, f.etapa, f.motivo);
    }
    grava_texto_arquivo(linhas.join(QStringLiteral("\r\n")), arquivo);
    return QDir::toNativeSeparators(arquivo);
}

// Runs two independent sheets, each with its own file choice, transaction and report. What the
// first sheet saved stays saved when the second is cancelled or fails.
void informacoes_impostos(Tfrmsuporte& janela) {
    if (!confirma_reparo(QStringLiteral(
            "Deseja alterar as informações e os impostos dos produtos pelo cadastro?"))) {
        return;
    }
    // A list left by an earlier run would be taken for this one's.
    QFile::remove(QDir(obtem_diretorio_programa()).filePath(kArquivoErros));
    std::vector<Falha> falhas;
    const auto relata = [&](const Importacao& r) {
        QString texto =
            QString::number(r.atualizados) + QStringLiteral(" Produtos atualizados com sucesso!");
        // The list is written only when this sheet had refusals, but falhas is shared by both
        // sheets, so the file written after the second one also holds the rows of the first.
        if (r.erros > 0 || r.erros_codigo_barra > 0) {
            const QString arquivo = grava_falhas(falhas);
            if (r.erros > 0) {
                texto +=
                    QStringLiteral("\nOcorreram %1 erros de importação! Verifique o arquivo %2.")
                        .arg(r.erros)
                        .arg(arquivo);
            }
            if (r.erros_codigo_barra > 0) {
                texto += QStringLiteral(
                             "\nOcorreram %1 erros de importação de código de barras! Verifique o "
                             "arquivo %2.")
                             .arg(r.erros_codigo_barra)
                             .arg(arquivo);
            }
        }
        mostra_mensagem(texto);
    };
    const struct {
        const char* aviso;
        const char* etapa;
        LeAtribuicoes le;
        // True only for the general sheet. In the tax sheet column C carries the ICMS code, and
        // reading it as a barcode would attach tax codes to products as barcodes.
        bool codigo_barra;
    } planilhas[] = {
        {"Selecione o arquivo com as informações gerais dos produtos", "informações gerais",
         atribuicoes_gerais, true},
        {"Selecione o arquivo com as informações dos impostos dos produtos", "impostos",
         atribuicoes_impostos, false},
    };
    // Cancelling the first sheet does not skip the second.
    for (const auto& p : planilhas) {
        mostra_mensagem(QString::fromUtf8(p.aviso));
        // Filled inside the work function and read after it, so the report appears once the
        // progress bar is closed. A cancelled or unloaded sheet gives false and no report.
        Importacao r;
        if (trabalha_planilha(janela, kFiltroPlanilha, QStringLiteral("Atualizando produtos"),
                              [&](const Planilha& planilha, BarraReparo& barra) {
                                  r = importa_planilha(planilha, barra, QString::fromUtf8(p.etapa),
                                                       p.le, p.codigo_barra, falhas);
                              })) {
            relata(r);
        }
    }
}

// ---- 2.6.4: the makers' volumes, weights and cubage --------------------------------------------

int fabricante_volumes() {
    // Shared by the volume and the weight tools, so both work on the same supplier. An exception
    // is not caught here, unlike in designacao_fornecedor: it ends the tool before the question is
    // asked.
    return codigo_instalacao(CodigoInstalacao::FornecedorVolumes);
}

// Serves only the wording of the question. The tool that uses it finds products by their own code
// and does not filter by supplier.
QString designacao_fabricante_colunas() {
    return designacao_fornecedor(CodigoInstalacao::FabricanteVolumesColunas);
}

// The first maker: supplier reference in A, volume reference in C, its barcode in E and its
// number in F. Run again, the rows inserted are updated, never doubled.
void volumes_fabricante(Tfrmsuporte& janela) {
    const int fornecedor = fabricante_volumes();
    if (!confirma_reparo(QStringLiteral("Deseja realmente inserir novos volumes dos produtos do "
                                        "fornecedor ") +
                         designacao_pessoa(fornecedor) + QLatin1Char('?'))) {
        return;
    }
    if (!trabalha_planilha(janela, kFiltroPlanilha, QStringLiteral("Abrindo arquivo. Aguarde..."),
                           [&](const Planilha& planilha, BarraReparo& barra) {
                               TransacaoReparo transacao;
                               for (int linha = 1; linha < planilha.linhas; ++linha) {
                                   barra.passo();
                                   const QString referencia = planilha.celula(0, linha).trimmed();
                                   const QString codigo_barra = planilha.celula(4, linha).trimmed();
                                   if (referencia.isEmpty() || codigo_barra.isEmpty()) {
                                       continue;
                                   }
                                   // The reference is sought only among this supplier's products,
                                   // as other suppliers may use the same one.
                                   const std::vector<int> achados = produtos(
                                       transacao,
                                       "FORNECEDOR = :FORNECEDOR AND REFERENCIA = :REFERENCIA",
                                       {{"FORNECEDOR", db::Value(fornecedor)},
                                        {"REFERENCIA", db::Value(referencia)}});
                                   if (achados.empty()) {
                                       continue;
                                   }
                                   // An empty F becomes volume 0, but a cell that is no whole
                                   // number throws and abandons the whole sheet. It is read after
                                   // the product is found, so bad cells in rows without a product
                                   // do no harm.
                                   const int volume = inteiro_celula(planilha, 5, linha, 0);
                                   // When several products share the reference, only the first
                                   // gets the package; the list is in code order, so that is the
                                   // lowest code.
                                   grava_volume(transacao, achados.front(), codigo_barra,
                                                planilha.celula(2, linha).trimmed(), volume,
                                                linha_planilha(linha));
                               }
                               transacao.confirma();
                           })) {
        return;
    }
    mostra_mensagem(QStringLiteral("Volumes inseridos com sucesso. Verifique."));
}

// The second maker: product code in C, then pairs of reference and barcode from E-F to Y-Z; two
// title rows. A barcode the product already has is not inserted again.
void volumes_fabricante_colunas(Tfrmsuporte& janela) {
    if (!confirma_reparo(QStringLiteral("Deseja realmente inserir novos volumes dos produtos do "
                                        "fornecedor ") +
                         designacao_fabricante_colunas() + QLatin1Char('?'))) {
        return;
    }
    if (!trabalha_planilha(janela, kFiltroPlanilha, QStringLiteral("Inserindo volumes. Aguarde..."),
                           [&](const Planilha& planilha, BarraReparo& barra) {
                               TransacaoReparo transacao;
                               for (int linha = 2; linha < planilha.linhas; ++linha) {
                                   barra.passo();
                                   if (planilha.celula(2, linha).trimmed().isEmpty()) {
                                       continue;
                                   }
                                   // No default is given because blank cells were skipped just
                                   // above. Text that is no whole number refuses the entire sheet,
                                   // while a valid code the company does not have only skips the
                                   // row.
                                   const int produto = inteiro_celula(planilha, 2, linha);
                                   if (!existe_produto(transacao, produto)) {
                                       continue;
                                   }
                                   // F, H, J ... Z: at most eleven packages, up to the first empty
                                   // barcode.
                                   for (int coluna = 5; coluna <= 25; coluna += 2) {
                                       const QString codigo_barra =
                                           planilha.celula(coluna, linha).trimmed();
                                       if (codigo_barra.isEmpty()) {
                                           break;
                                       }
                                       // The reference sits one column to the left of its barcode:
                                       // E for F, G for H, up to Y for Z. This sheet has no column
                                       // for the volume number, so each package is recorded as 1.
                                       grava_volume(transacao, produto, codigo_barra,
                                                    planilha.celula(coluna - 1, linha).trimmed(), 1,
                                                    linha_planilha(linha));
                                   }
                               }
                               transacao.confirma();
                           })) {
        return;
    }
    mostra_mensagem(QStringLiteral("Volumes inseridos/atualizados com sucesso. Verifique."));
}

// The first maker's weights and cubage: supplier reference in A (or the complementary
// reference when no product has it as its reference), net weight C, gross D, cubage E.
void pesos_cubagem_fabricante(Tfrmsuporte& janela) {
    const int fornecedor = fabricante_volumes();
    if (!confirma_reparo(QStringLiteral("Deseja realmente atualizar os pesos e a cubagem dos "
                                        "produtos do fornecedor ") +
                         designacao_pessoa(fornecedor) + QLatin1Char('?'))) {
        return;
    }
    // Counts product updates, not sheet rows: one row whose reference belongs to three products
    // adds 3, and a product reached by two rows counts twice.
    int contador = 0;
    if (!trabalha_planilha(
            janela, kFiltroPlanilha, QStringLiteral("Atualizando produtos. Aguarde..."),
            [&](const Planilha& planilha, BarraReparo& barra) {
                TransacaoReparo transacao;
                for (int linha = 1; linha < planilha.linhas; ++linha) {
                    barra.passo();
                    const QString referencia = planilha.celula(0, linha).trimmed();
                    if (referencia.isEmpty()) {
                        continue;
                    }
                    const ParametrosReparo p = {{"FORNECEDOR", db::Value(fornecedor)},
                                                {"REFERENCIA", db::Value(referencia)}};
                    std::vector<int> achados = produtos(
                        transacao, "FORNECEDOR = :FORNECEDOR AND REFERENCIA = :REFERENCIA", p);
                    // The complementary reference is tried only when the main one finds nothing,
                    // so a product matching on the main reference keeps others from being changed
                    // through the second. Both conditions use the same parameter names, which is
                    // why p serves both queries.
                    if (achados.empty()) {
                        achados = produtos(
                            transacao,
                            "FORNECEDOR = :FORNECEDOR AND REFERENCIA_COMPLEMENTAR = :REFERENCIA",
                            p);
                    }
                    if (achados.empty()) {
                        continue;
                    }
                    // The three numbers are read before the first update of the row and only for
                    // rows with a product. A refused one ends the whole sheet, as this tool has no
                    // per-row error list.
                    const double liquido = numero_celula(planilha, 2, linha);
                    const double bruto = numero_celula(planilha, 3, linha);
                    const double cubagem = numero_celula(planilha, 4, linha);
                    // Unlike the volume tool, which takes the first match, this one gives the same
                    // weights and cubage to each product that shares the reference.
                    for (const int produto : achados) {
                        protege_produto(transacao, produto);
                        transacao.executa(
                            R"sql(UPDATE CAD_PRODUTO SET PESO_LIQUIDO = :LIQUIDO, PESO_BRUTO = :BRUTO, CUBAGEM = :CUBAGEM WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql",
                            {{"LIQUIDO", db::Value(liquido)},
                             {"BRUTO", db::Value(bruto)},
                             {"CUBAGEM", db::Value(cubagem)},
                             {"EMPRESA", db::Value(empresa_atual)},
                             {"CADASTRO", db::Value(produto)}},
                            linha_planilha(linha));
                        ++contador;
                    }
                }
                transacao.confirma();
            })) {
        return;
    }
    mostra_mensagem(
        QStringLiteral("Os pesos e cubagem de %1 produtos foram atualizados com sucesso!")
            .arg(contador));
}

}  // namespace reparos_produto_planilha

// Built through designacao_fornecedor, which handles a setting that cannot be read, so the caption
// still comes out with the setting's key in place of the name.
QString titulo_volumes_fabricante() {
    return QStringLiteral("Inserir novos volumes produtos ") +
           designacao_fornecedor(CodigoInstalacao::FornecedorVolumes) + QStringLiteral("...");
}

QString titulo_volumes_fabricante_colunas() {
    return QStringLiteral("Inserir novos volumes produtos ") +
           designacao_fornecedor(CodigoInstalacao::FabricanteVolumesColunas) +
           QStringLiteral("...");
}

// Uses the same setting as the first volume tool, so both captions name the supplier that
// fabricante_volumes() gives.
QString titulo_pesos_cubagem_fabricante() {
    return QStringLiteral("Atualizar pesos e cubagem produtos ") +
           designacao_fornecedor(CodigoInstalacao::FornecedorVolumes) + QStringLiteral("...");
}

void registra_reparos_produto_planilha() {
    using namespace reparos_produto_planilha;
    // The texts are keys that tie each entry to its function, so they must stay letter for letter
    // as they are, including the places where accented letters are absent.
    registra_reparo(QStringLiteral("N2210Atualizarasrefernciaspelocdigodebarras1"),
                    referencia_pelo_codigo_barra);
    // The key speaks only of the subgroup, but the function behind it imports both the general
    // data and the taxes.
    registra_reparo(QStringLiteral("N2211Atualizarosubgrupodosprodutos1"), informacoes_impostos);
    registra_reparo(QStringLiteral("Inserirnovosvolumesprodutos1"), volumes_fabricante);
    registra_reparo(QStringLiteral("Inserirnovosvolumesprodutos2"), volumes_fabricante_colunas);
    registra_reparo(QStringLiteral("Atualizarpesosecubagemprodutos1"), pesos_cubagem_fabricante);
    registra_reparos_fornecedor_planilha();
}

}  // namespace zx::admin::suporte
