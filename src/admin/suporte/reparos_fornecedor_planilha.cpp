// Product updates from supplier sheets (cost prices, volumes, references) and the product sets'
// cost totals recomputed from their items.

#include "admin/suporte/codigos_instalacao.h"
#include "admin/suporte/gatilhos_reparo.h"
#include "admin/suporte/planilha_reparo.h"
#include "admin/suporte/produto_planilha.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/planilha.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/value.h"

#include <optional>
#include <string>
#include <vector>

namespace zx::admin::suporte {
namespace reparos_fornecedor_planilha {

// The products of the company in use from `fornecedor` whose `coluna` holds `valor`.
std::vector<int> produtos_fornecedor(TransacaoReparo& transacao, int fornecedor, const char* coluna,
                                     const QString& valor) {
    std::vector<int> codigos;
    // A column name cannot be a bind parameter, so it is joined into the SQL text and must be a
    // fixed name from the code. The searched value comes from the sheet and is bound.
    for (const auto& l : transacao.seleciona(
             std::string("SELECT CADASTRO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND "
                         "FORNECEDOR = :FORNECEDOR AND ") +
                 coluna + " = :VALOR ORDER BY CADASTRO",
             {{"EMPRESA", db::Value(empresa_atual)},
              {"FORNECEDOR", db::Value(fornecedor)},
              {"VALOR", db::Value(valor)}})) {
        codigos.push_back(l[0].asInteger());
    }
    // Empty when nothing matches, and with several codes when products of the supplier share the
    // same value.
    return codigos;
}

// One column of every product a row's key finds, from the row's value; the first row holds the
// sheet's titles and a row whose key is empty is passed over.
struct AtualizacaoFornecedor {
    int fornecedor;
    // Counted from zero: 0 is the sheet's column A and 1 its column B.
    int coluna_chave;
    const char* coluna_produto;  // the product column the key is matched against
    // Joined into the UPDATE text, so it too must be a fixed column name. In the uses below it
    // differs from the key column, so an update never changes which products a later row finds.
    const char* coluna_alterada;
    // The new value from the row (may throw ErroCelula).
    std::function<db::Value(const Planilha&, int)> valor;
};

void atualiza_por_chave(const Planilha& planilha, BarraReparo& barra,
                        const AtualizacaoFornecedor& a) {
    // One transaction spans the whole sheet. confirma() is reached only after the last row, so an
    // ErroCelula thrown by a bad cell leaves before anything is confirmed.
    TransacaoReparo transacao;
    // Starts at 1 to pass over the titles. If a key appears in two rows, both are applied in order
    // and the later value remains.
    for (int linha = 1; linha < planilha.linhas; ++linha) {
        // Stepped before the skips below, so that rows without a key or a product still move the
        // bar.
        barra.passo();
        const QString chave = planilha.celula(a.coluna_chave, linha).trimmed();
        if (chave.isEmpty()) {
            continue;
        }
        const std::vector<int> achados =
            produtos_fornecedor(transacao, a.fornecedor, a.coluna_produto, chave);
        // Leaves before the value is read, so a bad value cell in a row whose key finds no product
        // does not stop the run.
        if (achados.empty()) {
            continue;
        }
        // Read once per row and written to each product found: a key shared by three products
        // gives three updates with the same value.
        const db::Value valor = a.valor(planilha, linha);
        for (const int produto : achados) {
            // Called before the UPDATE and in the same transaction, for each product about to
            // change.
            protege_produto(transacao, produto);
            transacao.executa(std::string("UPDATE CAD_PRODUTO SET ") + a.coluna_alterada +
                                  " = :VALOR WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                              {{"VALOR", valor},
                               {"EMPRESA", db::Value(empresa_atual)},
                               {"CADASTRO", db::Value(produto)}},
                              linha_planilha(linha));
        }
    }
    transacao.confirma();
}

// ---- cost prices and volumes of the installation's suppliers -----------------------------------

// One column of an installation supplier's products from column B, the products found by
// column A against `coluna_produto`; the question names the supplier.
void atualiza_fornecedor_instalacao(Tfrmsuporte& janela, CodigoInstalacao codigo,
                                    const QString& pergunta, const char* coluna_produto,
                                    const char* coluna_alterada,
                                    std::function<db::Value(const Planilha&, int)> valor,
                                    const QString& final) {
    // The supplier is resolved before the question, so the number used for the update is the one
    // whose designation the user confirmed.
    const int fornecedor = codigo_instalacao(codigo);
    // The question texts end with a space because the designation and the question mark are
    // appended directly.
    if (!confirma_reparo(pergunta + designacao_pessoa(fornecedor) + QLatin1Char('?'))) {
        return;
    }
    // On a false result the routine ends without the success message.
    if (!trabalha_planilha(
            janela, kFiltroPlanilha, QStringLiteral("Abrindo arquivo. Aguarde..."),
            [&](const Planilha& p, BarraReparo& b) {
                // 0 makes column A the key; the `valor` callback chooses the column it reads,
                // which is column B in the callers here.
                atualiza_por_chave(p, b, {fornecedor, 0, coluna_produto, coluna_alterada, valor});
            })) {
        return;
    }
    mostra_mensagem(final);
}

// Both cost-price routines run through here and differ only in the installation code that selects
// the supplier. Products are matched by REFERENCIA, and numero_celula reads the price from column
// B.
void preco_custo(Tfrmsuporte& janela, CodigoInstalacao codigo) {
    atualiza_fornecedor_instalacao(
        janela, codigo,
        QStringLiteral("Deseja realmente atualizar o preço de custo dos produtos do fornecedor "),
        "REFERENCIA", "PRECO_CUSTO",
        [](const Planilha& p, int linha) { return db::Value(numero_celula(p, 1, linha)); },
        QStringLiteral("Preço de custo do produto atualizado com sucesso. Verifique."));
}

void preco_custo_primeiro(Tfrmsuporte& janela) {
    preco_custo(janela, CodigoInstalacao::FornecedorPrecoCusto1);
}

void preco_custo_segundo(Tfrmsuporte& janela) {
    preco_custo(janela, CodigoInstalacao::FornecedorPrecoCusto2);
}

// Volumes by the supplier's standard reference, whole numbers.
void volumes_produtos(Tfrmsuporte& janela) {
    // Matches REFERENCIA_PADRAO_FORNEC, the column that referencia_padrao_fornecedor fills, so a
    // product without that reference is not found here. The volume goes through inteiro_celula,
    // where the prices use numero_celula.
    atualiza_fornecedor_instalacao(
        janela, CodigoInstalacao::FornecedorVolumes,
        QStringLiteral("Deseja realmente atualizar os volumes dos produtos do fornecedor "),
        "REFERENCIA_PADRAO_FORNEC", "VOLUME",
        [](const Planilha& p, int linha) { return db::Value(inteiro_celula(p, 1, linha)); },
        QStringLiteral("Volumes dos produtos atualizado com sucesso. Verifique."));
}

// ---- references by a supplier asked for --------------------------------------------------------

// The supplier typed into the prompt; nothing once "Fornecedor inválido. Verifique." was shown
// (no person of that code, or one that is no supplier).
std::optional<int> pergunta_fornecedor(Tfrmsuporte& janela) {
    // The prompt answers through this global. Clearing it first keeps the answer to an earlier
    // prompt from being taken as the supplier.
    texto_retorno.clear();
    // The prompt takes its settings from globals too, so they have to be in place before
    // mostra_consulta().
    tipo_campo_consulta = QStringLiteral("ftInteger");
    tamanho_campo_consulta = 0;
    titulo_campo_consulta = QStringLiteral("Fornecedor");
    mostra_consulta(&janela);
    // Sets the shared screen title to this window's once the prompt has returned.
    titulo_tela_atual = janela.windowTitle();
    bool ok = false;
    // toInt() reports failure through `ok` for empty text or text such as "12a", so these go
    // straight to the message without a query.
    const int codigo = texto_retorno.trimmed().toInt(&ok);
    if (ok) {
        const LinhasReparo l = le_linhas_reparo(
            nullptr, "SELECT TIPO_FORNECEDOR FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO",
            {{"CADASTRO", db::Value(codigo)}});
        // The empty() test must come first, because l[0] exists only if the person was found. "2"
        // is the value that marks a supplier.
        if (!l.empty() && l[0][0].asString().trimmed() == QLatin1String("2")) {
            return codigo;
        }
    }
    // Bad text, an unknown code and a person who is no supplier all end here. The message has been
    // shown by then, so the caller just returns.
    mostra_mensagem(QStringLiteral("Fornecedor inválido. Verifique."));
    return std::nullopt;
}

// The question, the supplier asked, then the sheet worked for that supplier.
void por_fornecedor_perguntado(
    Tfrmsuporte& janela, const QString& pergunta,
    const std::function<void(const Planilha&, BarraReparo&, int)>& trabalho, const QString& final) {
    if (!confirma_reparo(pergunta)) {
        return;
    }
    // Asked before the sheet is worked, so an invalid supplier ends the routine without a file
    // being opened.
    const std::optional<int> fornecedor = pergunta_fornecedor(janela);
    if (!fornecedor) {
        return;
    }
    // The supplier is passed to `trabalho` as a plain number; reading the optional is valid
    // because the empty case has already returned.
    if (!trabalha_planilha(
            janela, kFiltroPlanilha, QStringLiteral("Atualizando o registro."),
            [&](const Planilha& p, BarraReparo& b) { trabalho(p, b, *fornecedor); })) {
        return;
    }
    mostra_mensagem(final);
}

// Column A is matched against REFERENCIA and column B becomes REFERENCIA_PADRAO_FORNEC, the key
// that volumes_produtos later searches by.
void referencia_padrao_fornecedor(Tfrmsuporte& janela) {
    por_fornecedor_perguntado(
        janela, QStringLiteral("Deseja atualizar a referência padrão dos produtos por fornecedor?"),
        [](const Planilha& p, BarraReparo& b, int fornecedor) {
            atualiza_por_chave(p, b,
                               {fornecedor, 0, "REFERENCIA", "REFERENCIA_PADRAO_FORNEC",
                                [](const Planilha& pl, int linha) {
                                    // Taken as text, so leading zeros that the cell's text holds
                                    // are kept. An empty column B is not skipped: the blank text
                                    // is written to the products found.
                                    return db::Value(pl.celula(1, linha).trimmed());
                                }});
        },
        QStringLiteral("Referência padrão dos produtos atualizado com sucesso. Verifique."));
}

// Only the question, the supplier prompt and the final message are handled here;
// referencias_por_codigo_barra already has the signature `trabalho` asks for and does the sheet's
// work itself.
void referencia_fornecedor_codigo_barra(Tfrmsuporte& janela) {
    por_fornecedor_perguntado(
        janela,
        QStringLiteral(
            "Deseja atualizar a referência dos produtos por fornecedor e código de barras?"),
        referencias_por_codigo_barra,
        QStringLiteral("Referência dos produtos atualizado com sucesso. Verifique."));
}

// ---- the product sets' totals ------------------------------------------------------------------

void totais_conjuntos(Tfrmsuporte&) {
    if (!confirma_reparo(
            QStringLiteral("Deseja realmente atualizar os totais dos conjuntos de produtos?"))) {
        return;
    }
    {
        // Created with a total of 0 and never stepped, because the number of sets is not known
        // before the query has run.
        BarraReparo barra(0, QStringLiteral("Atualizando totais. Aguarde..."));
        // The product trigger that would recompute what is written here, held off when the
        // database has it.
        const auto gatilhos = GatilhosDesligados::por_nome({QStringLiteral("CAD_PRODUTO_05")});
        // Declared after the trigger guard, so it is destroyed first: the transaction is over
        // before the guard lets go of the trigger.
        TransacaoReparo transacao;
        // Each set gets three sums of price times quantity: 2 units at 10.00 and 3 at 5.50 give
        // 36.50. COALESCE and the left joins make a missing price, quantity or product count as 0
        // instead of dropping the item. All sums are read before the first UPDATE, so a set
        // containing another set's product uses that product's prices from before the run.
        const LinhasReparo somas = transacao.seleciona(
            R"sql(SELECT C.CADASTRO, C.PRODUTO,
      SUM(COALESCE(PR.PRECO_BASE_FORNECEDOR, 0) * COALESCE(I.QUANTIDADE, 0)),
      SUM(COALESCE(PR.PRECO_CUSTO, 0) * COALESCE(I.QUANTIDADE, 0)),
      SUM(COALESCE(PR.CUSTO_MEDIO, 0) * COALESCE(I.QUANTIDADE, 0))
    FROM CAD_IT_CONJUNTO_PRODUTO I
    LEFT JOIN CAD_CONJUNTO_PRODUTO C ON C.EMPRESA = I.EMPRESA AND C.CADASTRO = I.CADASTRO
    LEFT JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO
    WHERE I.EMPRESA = :EMPRESA
    GROUP BY C.CADASTRO, C.PRODUTO
    ORDER BY C.CADASTRO, C.PRODUTO)sql",
            {{"EMPRESA", db::Value(empresa_atual)}});
        for (const auto& l : somas) {
            // The left join gives null for items whose set does not exist. Turning that into 0
            // lets the tests below skip the update.
            const int conjunto = l[0].isNull() ? 0 : l[0].asInteger();
            const int produto = l[1].isNull() ? 0 : l[1].asInteger();
            // `i` is the position in the SELECT: 2 is the supplier base price, 3 the cost price
            // and 4 the average cost. A change to the column order there must be followed here.
            const auto soma = [&](int i) { return db::Value(arredonda_valor(l[i].asDouble())); };
            const QString descricao = QStringLiteral("Conjunto %1").arg(conjunto);
            if (conjunto > 0) {
                // The set's own totals are written under the set's code, while the product update
                // below uses the code in its PRODUTO column.
                transacao.executa(
                    R"sql(UPDATE CAD_CONJUNTO_PRODUTO SET TOTAL_PRECO_BASE_FORNECEDOR = :BASE, TOTAL_PRECO_CUSTO = :CUSTO, TOTAL_CUSTO_MEDIO = :MEDIO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql",
                    {{"BASE", soma(2)},
                     {"CUSTO", soma(3)},
                     {"MEDIO", soma(4)},
                     {"EMPRESA", db::Value(empresa_atual)},
                     {"CADASTRO", db::Value(conjunto)}},
                    descricao);
            }
            // A set may have no product of its own; only when it does are the same three sums
            // copied to that product as its prices.
            if (produto > 0) {
                protege_produto(transacao, produto);
                transacao.executa(
                    R"sql(UPDATE CAD_PRODUTO SET PRECO_BASE_FORNECEDOR = :BASE, PRECO_CUSTO = :CUSTO, CUSTO_MEDIO = :MEDIO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql",
                    {{"BASE", soma(2)},
                     {"CUSTO", soma(3)},
                     {"MEDIO", soma(4)},
                     {"EMPRESA", db::Value(empresa_atual)},
                     {"CADASTRO", db::Value(produto)}},
                    descricao);
            }
        }
        // Confirmed once for all sets and still inside the block, while the trigger is held off.
        // An error in any set skips this call and the success message.
        transacao.confirma();
    }
    mostra_mensagem(
        QStringLiteral("Totalizadores dos conjuntos de produtos atualizados com sucesso!"));
}

}  // namespace reparos_fornecedor_planilha

// Uses the same installation code as preco_custo_primeiro, so the title names the supplier whose
// products the routine updates. The two must be changed together.
QString titulo_preco_custo_primeiro() {
    return QStringLiteral("Atualizar Preço de custo do Fornecedor ") +
           designacao_fornecedor(CodigoInstalacao::FornecedorPrecoCusto1);
}

// Paired in the same way with preco_custo_second's code, FornecedorPrecoCusto2.
QString titulo_preco_custo_segundo() {
    return QStringLiteral("Atualizar Preço de custo do Fornecedor ") +
           designacao_fornecedor(CodigoInstalacao::FornecedorPrecoCusto2);
}

// Takes the supplier from FornecedorVolumes, as volumes_produtos does; the name is looked up on
// each call and not stored.
QString titulo_volumes_produtos() {
    return QStringLiteral("Atualizar volumes produtos ") +
           designacao_fornecedor(CodigoInstalacao::FornecedorVolumes);
}

// Links each key to its routine. The keys are plain text that the compiler cannot check against
// their users, so a changed letter would register the routine under another key.
void registra_reparos_fornecedor_planilha() {
    using namespace reparos_fornecedor_planilha;
    registra_reparo(QStringLiteral("N1231"), preco_custo_primeiro);
    registra_reparo(QStringLiteral("N1241"), preco_custo_segundo);
    registra_reparo(QStringLiteral("N1291"), volumes_produtos);
    registra_reparo(QStringLiteral("Atualizarrefernciapadro1"), referencia_padrao_fornecedor);
    registra_reparo(QStringLiteral("Atualizarrefernciadoprodutoporfornecedorecdigodebarras1"),
                    referencia_fornecedor_codigo_barra);
    registra_reparo(QStringLiteral("N1281"), totais_conjuntos);
}

}  // namespace zx::admin::suporte
