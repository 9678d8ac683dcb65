// Product texts without accents (in the products and the items of a period's documents), two
// wording fixes of the site texts, and the CEST of the products from their NCM rows

#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

#include <QStringList>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zx::admin::suporte {
namespace reparos_textos_produto {

// A table whose rows get a text without accents: its key, the text column and the selection.
struct TextoSemAcento {
    const char* tabela;
    // The names must match the leading columns of `selecao` in number and order. The loop binds
    // column i to name i and takes the column right after the last key as the text, so a missing
    // key would make it read a key as the description.
    std::vector<const char*> chaves;
    const char* coluna;
    std::string selecao;  // key columns, then the text, in that order
    // True adds the two date parameters to the selection, so it has to agree with the SQL: true
    // where `selecao` names :DATA_INICIAL and :DATA_FINAL, false where it does not.
    bool periodo;
};

// The period is tested on the issue date of the document, D, while the key and the text come from
// the item, I; `juncao` must be written with these two aliases. With the keys EMPRESA, NUMERO, SEQ
// the result selects I.EMPRESA, I.NUMERO, I.SEQ, I.DESCRICAO_PRODUTO and sorts by the first three.
std::string itens_periodo(const char* itens, const char* documentos, const char* juncao,
                          const std::vector<const char*>& chaves) {
    std::string colunas;
    for (const char* c : chaves) {
        colunas += std::string("I.") + c + ", ";
    }
    // Each key leaves ", " behind it, which suits the SELECT because the text column follows. The
    // ORDER BY has nothing after the keys, so the last two characters are cut. The key list must
    // not be empty, or the ORDER BY would have no column.
    return "SELECT " + colunas + "I.DESCRICAO_PRODUTO FROM " + itens + " I JOIN " + documentos +
           " D ON " + juncao +
           " WHERE I.EMPRESA = :EMPRESA AND D.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL ORDER "
           "BY " +
           colunas.substr(0, colunas.size() - 2);
}

const std::vector<TextoSemAcento>& tabelas_sem_acento() {
    // Each key list is used twice for a table, as its `chaves` and to build its selection, so the
    // two cannot get out of step.
    static const std::vector<const char*> kCupom = {"EMPRESA", "CAIXA", "ANO", "NUMERO", "SEQ"};
    static const std::vector<const char*> kNota = {"EMPRESA", "SERIE", "NUMERO", "SEQ"};
    static const std::vector<const char*> kNumero = {"EMPRESA", "NUMERO", "SEQ"};
    // The list is built on the first call and kept for the life of the program, so the reference
    // returned stays valid.
    static const std::vector<TextoSemAcento> tabelas = {
        {"CAD_PRODUTO",
         {"EMPRESA", "CADASTRO"},
         "DESCRICAO",
         "SELECT EMPRESA, CADASTRO, DESCRICAO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA ORDER BY "
         "CADASTRO",
         false},
        {"MOV_IT_CUPOM_FISCAL", kCupom, "DESCRICAO_PRODUTO",
         itens_periodo("MOV_IT_CUPOM_FISCAL", "MOV_CUPOM_FISCAL",
                       "D.EMPRESA = I.EMPRESA AND D.CAIXA = I.CAIXA AND D.ANO = I.ANO AND "
                       "D.NUMERO = I.NUMERO",
                       kCupom),
         true},
        {"MOV_IT_NOTA_FISCAL_COMPRA", kNumero, "DESCRICAO_PRODUTO",
         itens_periodo("MOV_IT_NOTA_FISCAL_COMPRA", "MOV_NOTA_FISCAL_COMPRA",
                       "D.EMPRESA = I.EMPRESA AND D.NUMERO = I.NUMERO", kNumero),
         true},
        // The sales invoice is known by its series too: by number alone an item would meet the
        // invoices of every series.
        {"MOV_IT_NOTA_VENDA_PRODUTO", kNota, "DESCRICAO_PRODUTO",
         itens_periodo("MOV_IT_NOTA_VENDA_PRODUTO", "MOV_NOTA_FISCAL_VENDA",
                       "D.EMPRESA = I.EMPRESA AND D.SERIE = I.SERIE AND D.NUMERO = I.NUMERO",
                       kNota),
         true},
        {"MOV_IT_PEDIDO_COMPRA", kNumero, "DESCRICAO_PRODUTO",
         itens_periodo("MOV_IT_PEDIDO_COMPRA", "MOV_PEDIDO_COMPRA",
                       "D.EMPRESA = I.EMPRESA AND D.NUMERO = I.NUMERO", kNumero),
         true},
        {"MOV_IT_PEDIDO_VENDA", kNumero, "DESCRICAO_PRODUTO",
         itens_periodo("MOV_IT_PEDIDO_VENDA", "MOV_PEDIDO_VENDA",
                       "D.EMPRESA = I.EMPRESA AND D.NUMERO = I.NUMERO", kNumero),
         true},
        // Every inventory of the company, whatever the period.
        {"MOV_IT_INVENTARIO", kNumero, "DESCRICAO_PRODUTO",
         "SELECT EMPRESA, NUMERO, SEQ, DESCRICAO_PRODUTO FROM MOV_IT_INVENTARIO WHERE EMPRESA = "
         ":EMPRESA ORDER BY NUMERO, SEQ",
         false},
    };
    return tabelas;
}

void remove_acentos_descricoes(Tfrmsuporte& janela) {
    if (!confirma_reparo(QStringLiteral(
            "Remover os acentos e caracteres especiais da descrição dos produtos?"))) {
        return;
    }
    // The period is asked for once and serves all the tables that filter by date. Products and
    // inventories ignore it, but without a period they are not processed either.
    const std::optional<Periodo> periodo = pergunta_periodo(janela);
    if (!periodo) {
        return;
    }
    {
        // One transaction spans all the tables, with a single confirma after the last, so products
        // and document items change together.
        TransacaoReparo transacao;
        for (const TextoSemAcento& t : tabelas_sem_acento()) {
            ParametrosReparo filtro = {{"EMPRESA", db::Value(empresa_atual)}};
            if (t.periodo) {
                filtro.emplace_back("DATA_INICIAL", db::Value(periodo->inicial));
                filtro.emplace_back("DATA_FINAL", db::Value(periodo->final_));
            }
            // The rows are read before the bar is created because their count is its maximum; each
            // table gets a bar of its own.
            const LinhasReparo linhas = transacao.seleciona(t.selecao, filtro);
            const QString tabela = QLatin1String(t.tabela);
            BarraReparo barra(static_cast<int>(linhas.size()),
                              QStringLiteral("Atualizando ") + tabela);
            // For the keys EMPRESA, NUMERO, SEQ this becomes "EMPRESA = :EMPRESA AND NUMERO =
            // :NUMERO AND SEQ = :SEQ". The parameters carry the column names, which is why the row
            // loop can bind them by the same list.
            std::string onde;
            for (const char* c : t.chaves) {
                onde += std::string(onde.empty() ? "" : " AND ") + c + " = :" + c;
            }
            // The statement is the same for all the rows of a table, so it is put together once.
            // Only the table and column names from the constant list are joined into it; the
            // values go as parameters.
            const std::string sql =
                std::string("UPDATE ") + t.tabela + " SET " + t.coluna + " = :TEXTO WHERE " + onde;
            for (const auto& linha : linhas) {
                // The step comes before the tests that skip a row, so the bar reaches its end even
                // when few rows change.
                barra.passo();
                const db::Value& antigo = linha[t.chaves.size()];
                // A null description stays null and is not turned into an empty text.
                if (antigo.isNull()) {
                    continue;
                }
                const QString novo = remove_acentos(antigo.asString());
                // Text that comes back the same is not written, which spares the protege call and
                // the update for rows with nothing to remove.
                if (novo == antigo.asString()) {
                    continue;
                }
                ParametrosReparo parametros = {{"TEXTO", db::Value(novo)}};
                std::vector<std::pair<QString, QString>> chave;
                QStringList nomes;
                // One pass builds three forms of the key: the values as read for the WHERE, name
                // and text pairs for protege, and the texts for the label, such as
                // "MOV_IT_PEDIDO_VENDA 1/250/3".
                for (std::size_t i = 0; i < t.chaves.size(); ++i) {
                    parametros.emplace_back(t.chaves[i], linha[i]);
                    chave.emplace_back(QLatin1String(t.chaves[i]), linha[i].asString());
                    nomes << linha[i].asString();
                }
                transacao.protege(tabela, chave);
                transacao.executa(sql, parametros,
                                  tabela + QLatin1Char(' ') + nomes.join(QLatin1Char('/')));
            }
        }
        transacao.confirma();
    }
    mostra_mensagem(QStringLiteral("Descrição dos produtos alterada com sucesso!"));
}

// ---- the site texts ------------------------------------------------------------------------

// The rows are those holding the word as written; in them every form of it is replaced, so a
// second run finds nothing.
void troca_texto_site(const QString& pergunta, const QString& antigo, const QString& novo) {
    // The old text goes into a LIKE pattern, so a % or _ in it would act as a wildcard. The new
    // text must not contain the old one, or changed rows would be selected again and grow with
    // each run.
    if (!confirma_reparo(pergunta)) {
        return;
    }
    {
        BarraReparo barra(0, QStringLiteral("Atualizando A Observação do Site dos Produtos."));
        TransacaoReparo transacao;
        for (const auto& linha : transacao.seleciona(
                 "SELECT CADASTRO, OBSERVACAO_SITE FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND "
                 "OBSERVACAO_SITE LIKE :PADRAO ORDER BY CADASTRO",
                 {{"EMPRESA", db::Value(empresa_atual)},
                  {"PADRAO", db::Value(QLatin1Char('%') + antigo + QLatin1Char('%'))}})) {
            const int produto = linha[0].asInteger();
            transacao.protege(QStringLiteral("CAD_PRODUTO"),
                              {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                               {QStringLiteral("CADASTRO"), QString::number(produto)}});
            // The text is copied into a QString because replace changes the string it is called
            // on. "Roupeiro 6 portas, ROUPEIRO branco" becomes "Guarda-roupa 6 portas,
            // Guarda-roupa branco": the replacement is always written as given, whatever the case
            // of what it replaces.
            transacao.executa(
                "UPDATE CAD_PRODUTO SET OBSERVACAO_SITE = :OBSERVACAO WHERE EMPRESA = :EMPRESA AND "
                "CADASTRO = :CADASTRO",
                {{"OBSERVACAO",
                  db::Value(
                      QString(linha[1].asString()).replace(antigo, novo, Qt::CaseInsensitive))},
                 {"EMPRESA", db::Value(empresa_atual)},
                 {"CADASTRO", db::Value(produto)}},
                QStringLiteral("Produto %1").arg(produto));
        }
        transacao.confirma();
    }
    mostra_mensagem(QStringLiteral("Atualização Concluída com sucesso."));
}

void troca_roupeiro(Tfrmsuporte&) {
    troca_texto_site(QStringLiteral("Deseja realmente alterar a observação site de Roupeiro para "
                                    "Guarda-roupa?"),
                     QStringLiteral("Roupeiro"), QStringLiteral("Guarda-roupa"));
}

// "Painel para TV" does not contain "Painel TV", so a product already changed is not picked up by
// the next run.
void troca_painel_tv(Tfrmsuporte&) {
    troca_texto_site(QStringLiteral("Deseja realmente alterar a observação site de Painel TV para "
                                    "Painel para TV?"),
                     QStringLiteral("Painel TV"), QStringLiteral("Painel para TV"));
}

// ---- 2.2.17: the CEST of the NCM -----------------------------------------------------------

void importa_cest(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral(
            "Atualizar o CEST no Cadastro de Produtos com o CEST da Classificação Fiscal?"))) {
        return;
    }
    // This repair opens the progress bar by a direct call and not through a BarraReparo object, so
    // no destructor ends it; conclui_barra_reparo at the end is its counterpart.
    inicia_barra_progresso(100, kFiltrandoDados);
    {
        TransacaoReparo transacao;
        // Every company's products: the NCM rows are the same for all. An NCM row whose CEST is
        // empty leaves its products as they are.
        for (const auto& linha : transacao.seleciona(
                 R"sql(SELECT P.EMPRESA, P.CADASTRO, C.CEST
    FROM CAD_PRODUTO P
    JOIN CAD_CLASSIFICACAO_FISCAL C ON C.CADASTRO = P.CLASSIFICACAO_FISCAL
    WHERE P.CLASSIFICACAO_FISCAL IS NOT NULL AND C.CEST IS NOT NULL AND TRIM(C.CEST) <> ''
      AND P.CEST IS DISTINCT FROM C.CEST
    ORDER BY P.CLASSIFICACAO_FISCAL, P.EMPRESA, P.CADASTRO)sql")) {
            // Products without a CEST come here too, because IS DISTINCT FROM counts null as
            // different from a filled value. Those whose CEST already equals that of the NCM are
            // not selected.
            transacao.protege(QStringLiteral("CAD_PRODUTO"),
                              {{QStringLiteral("EMPRESA"), linha[0].asString()},
                               {QStringLiteral("CADASTRO"), linha[1].asString()}});
            // A product the database refuses keeps its CEST; the others go on (the refused
            // statement alone is undone).
            try {
                // The statement is given the repair's own transaction, so its change is confirmed
                // together with the others by the confirma after the loop. Without that argument
                // it would not be tied to this unit of work.
                db::Statement st(dm->Firebird,
                                 "UPDATE CAD_PRODUTO SET CEST = :CEST WHERE EMPRESA = :EMPRESA AND "
                                 "CADASTRO = :CADASTRO",
                                 &transacao.transacao());
                st.param("CEST") = linha[2];
                st.param("EMPRESA") = linha[0];
                st.param("CADASTRO") = linha[1];
                // Only a db::Error raised here or while the statement is prepared and bound is
                // caught, and the loop then moves on to the next product. Other exceptions, and
                // errors from protege above, still end the repair.
                st.execute();
            } catch (const db::Error&) {
            }
        }
        transacao.confirma();
    }
    conclui_barra_reparo();
}

}  // namespace reparos_textos_produto

// As with the receivables, the strings are keys and not texts to correct: "descriodosprodutos" has
// to keep its spelling. The two wording fixes are registered through small wrappers because
// troca_texto_site takes texts and not the window that a registered function receives.
void registra_reparos_textos_produto() {
    using namespace reparos_textos_produto;
    registra_reparo(QStringLiteral("N2212Removeracentosecaracteresespeciaisdadescriodosprodutos1"),
                    remove_acentos_descricoes);
    registra_reparo(QStringLiteral("AlteraoocampoObservaoSitetrocarRoupeiroporGuardaroupa1"),
                    troca_roupeiro);
    registra_reparo(QStringLiteral("AlteraoocampoObservaoSitetrocarPainelTVporPainelparaTV1"),
                    troca_painel_tv);
    registra_reparo(
        QStringLiteral("N2217ImportaroCESTdaClassificaoFiscalparaoCadastrodosProdutos1"),
        importa_cest);
}

}  // namespace zx::admin::suporte
