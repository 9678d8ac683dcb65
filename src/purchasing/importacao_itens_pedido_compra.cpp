/*
 * Copies the lines of a purchase order or a goods receipt into the invoice open in the window. The
 * click handler asks for the kind of source, then for the document, and the two windows answer
 * through the globals texto_retorno and codigo_retorno. The chosen import routine takes the number
 * from codigo_retorno, reads header and lines with one joined query into memory, and gives up with
 * a message when no line is found. Otherwise the lines are appended and posted through a shared
 * helper with a per-source filling function. The source's status is changed last, so a routine
 * that returns early leaves it as it was.
 */
#include "purchasing/importacao_itens_pedido_compra.h"

#include "app/registro_telas.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "purchasing/calculos_item_compra.h"
#include "purchasing/itens_nota_compra.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"

#include <QString>

#include <functional>
#include <vector>

namespace zx {
namespace {

// The progress window for the length of one import, however it ends.
struct BarraImportacao {
    // Both import routines declare this first, so the messages of their early returns appear while
    // the progress window is still open, and it closes when the routine is left.
    BarraImportacao() { inicia_barra_progresso(0, QStringLiteral("Importando os Produtos. Aguarde...")); }
    ~BarraImportacao() { finaliza_barra_progresso(); }
    // A copy would close the progress window a second time from its own destructor, hence no
    // copying or assigning.
    BarraImportacao(const BarraImportacao&) = delete;
    BarraImportacao& operator=(const BarraImportacao&) = delete;
};

// A null column counts as zero, so the products computed from it stay numbers. Otherwise the value
// is rounded to `casas` decimals: 2.34567 with 3 gives 2.346.
double valor_fonte(const db::Value& v, int casas) {
    return v.isNull() ? 0.0 : arredonda_valor(v.asDouble(), casas);
}

// The rows of a source's query, each column by its alias.
using LinhaFonte = std::vector<db::Value>;
// Column names and values match by position: entry i of a row belongs to entry i of `colunas`.
struct LeituraFonte {
    std::vector<std::string> colunas;
    std::vector<LinhaFonte> linhas;
    // The name must match the query's alias exactly, capitals included. An alias the query lacks
    // reads as null instead of failing, so a new column has to be spelt alike in the SQL and at
    // its use. The reference returned points into the row and lasts as long as the reading does.
    const db::Value& valor(const LinhaFonte& l, const char* coluna) const {
        for (std::size_t i = 0; i < colunas.size(); ++i) {
            if (colunas[i] == coluna) {
                return l[i];
            }
        }
        // Static because a reference is returned: a local null would be gone when the caller reads
        // it.
        static const db::Value nulo;
        return nulo;
    }
};

// The query must carry the parameters :EMPRESA and :NUMERO. The whole result is copied and the
// statement closed before the caller appends its first line, so no cursor stays open while the
// invoice changes.
LeituraFonte le_fonte(const char* sql, int numero_fonte) {
    db::Statement st(dm->Firebird, sql);
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero_fonte;
    st.execute();
    LeituraFonte r;
    for (int i = 0; i < st.fieldCount(); ++i) {
        r.colunas.push_back(st.fieldName(i));
    }
    while (st.next()) {
        LinhaFonte l;
        for (int i = 0; i < st.fieldCount(); ++i) {
            l.push_back(st.field(i));
        }
        r.linhas.push_back(std::move(l));
    }
    st.close();
    return r;
}

// Appends one invoice line per source row, filled by `preenche` on the new line (after the
// line's own defaults), and posts it; the grid reads the lines once, at the end.
void acrescenta_itens(Tfrmmov_nota_fiscal_compra& janela, const LeituraFonte& fonte,
                      const std::function<void(db::ClientDataSet& item, const LinhaFonte& linha)>& preenche) {
    // For each row the order is append, fill, post: append sets the defaults, so what `preenche`
    // writes afterwards wins over them.
    db::ClientDataSet& item = janela.nota().cdsit_nota_fiscal_compra;
    {
        ui::FonteDados::Pausa pausa(item);
        // A line the user was still typing is dropped, not posted, before the first append.
        if (item.state() != db::ClientDataSet::State::Browse) {
            item.cancel();
        }
        for (const LinhaFonte& l : fonte.linhas) {
            item.append();
            preenche(item, l);
            item.post();
        }
        // Still inside the pause, so the grid comes back standing on the first line.
        item.first();
    }
}

// The outer join gives one row with empty item columns when the source has no lines.
bool sem_itens(const LeituraFonte& fonte) {
    // An order without lines gives one row whose I_SEQ is null, and a source that matches nothing
    // gives no rows; both answer true. An answer of false therefore guarantees at least one row,
    // which is what lets the callers use `linhas.front()`.
    for (const LinhaFonte& l : fonte.linhas) {
        if (!fonte.valor(l, "I_SEQ").isNull()) {
            return false;
        }
    }
    return true;
}

// The P_ columns repeat the order's header on every row, so the first row is enough to read them.
// The prefixes keep header and line columns apart, and the sort by SEQ makes the invoice lines
// follow the order's sequence.
const char* const kItensPedidoCompra =
    R"sql(SELECT P.VALOR_DESPESA P_VALOR_DESPESA, P.VALOR_DESCONTO P_VALOR_DESCONTO, I.SEQ I_SEQ,
                 I.PRODUTO I_PRODUTO, I.CODIGO_BARRA I_CODIGO_BARRA, I.DESCRICAO_PRODUTO I_DESCRICAO_PRODUTO,
                 I.UNIDADE_PRODUTO I_UNIDADE_PRODUTO, I.QUANTIDADE I_QUANTIDADE, I.VALOR I_VALOR,
                 I.ALIQUOTA_ICMS I_ALIQUOTA_ICMS, I.ALIQUOTA_IPI I_ALIQUOTA_IPI
          FROM MOV_PEDIDO_COMPRA P
          LEFT OUTER JOIN MOV_IT_PEDIDO_COMPRA I ON I.EMPRESA = P.EMPRESA AND I.NUMERO = P.NUMERO
          WHERE P.EMPRESA = :EMPRESA AND P.NUMERO = :NUMERO
          ORDER BY I.SEQ)sql";

// The receipt keeps the supplier's invoice number and series on its lines.
const char* const kItensRecebimento =
    R"sql(SELECT R.TOMADOR R_TOMADOR, I.SEQ I_SEQ, I.PRODUTO I_PRODUTO, I.CODIGO_BARRA I_CODIGO_BARRA,
                 I.QUANTIDADE_CAIXA I_QUANTIDADE_CAIXA, I.UNIDADES_CAIXA I_UNIDADES_CAIXA, I.QUANTIDADE I_QUANTIDADE,
                 I.NUMERO_NOTA_VENDA I_NUMERO_NOTA, I.SERIE_NOTA_VENDA I_SERIE_NOTA,
                 PR.DESCRICAO PR_DESCRICAO, PR.UNIDADE PR_UNIDADE
          FROM MOV_RECEBIMENTO_MERCADORIA R
          LEFT OUTER JOIN MOV_IT_RECEBIMENTO_MERCADORIA I ON I.EMPRESA = R.EMPRESA AND I.NUMERO = R.NUMERO
          LEFT OUTER JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO
          WHERE R.EMPRESA = :EMPRESA AND R.NUMERO = :NUMERO
          ORDER BY I.SEQ)sql";

// The dataset must already stand on the source's own record, since whatever record is current
// receives the status.
void marca_fonte(db::ClientDataSet& fonte, const QString& status) {
    fonte.edit();
    fonte.fieldByName("STATUS").setAsString(status);
    fonte.post();
}

}  // namespace

// The steps depend on each other: the header must pass its check before a source is asked for, and
// the supplier it names is handed to the lookup window as its filter.
void lblimportarClick(Tfrmmov_nota_fiscal_compra& janela) {
    if (!janela.emEdicao() || !permite_gravar_tela) {
        return;
    }
    if (!verifica_cabecalho_nota_compra(janela)) {
        return;
    }
    db::ClientDataSet& nota = janela.nota().cdsnota_fiscal_compra;
    const QString tipo = nota.fieldByName("TIPO_NOTA_FISCAL").asString();
    if (tipo != QLatin1String("Compra")) {
        mostra_mensagem(QStringLiteral("Nota Fiscal de ") + tipo +
                        QStringLiteral("\rSomente é Possível Importar Produtos para as Notas Fiscais de Compra"));
        return;
    }
    abreTela(QStringLiteral("frmmov_nota_fiscal_compra_importacao"), &janela);
    titulo_tela_atual = janela.windowTitle();
    // Copied now because texto_retorno is cleared below, before the lookup window opens.
    const QString escolha = texto_retorno;
    const bool pedido = escolha == QLatin1String("Pedido Compra");
    // Any other text, such as none when the window was closed without a choice, ends the action
    // without a message.
    if (!pedido && escolha != QLatin1String("Recebimento Mercadoria")) {
        return;
    }
    texto_retorno.clear();
    // Zeroed so that a zero after the lookup can only mean nothing was chosen; a number left by an
    // earlier lookup would otherwise be imported.
    codigo_retorno = 0;
    filtro_relatorio = QStringLiteral("FORNECEDOR");
    fornecedor_selecionado = nota.fieldByName("FORNECEDOR").asInteger();
    abreTela(pedido ? QStringLiteral("frmcons_pedido_compra") : QStringLiteral("frmcons_recebimento_mercadoria"),
             &janela);
    titulo_tela_atual = janela.windowTitle();
    // The filter is a global shared with other windows, so it is emptied before the cancel test
    // below can return.
    filtro_relatorio.clear();
    if (codigo_retorno == 0) {
        return;
    }
    // The number is not passed on: both routines read codigo_retorno themselves as they start.
    pedido ? importa_itens_pedido_compra(janela) : importa_itens_recebimento_mercadoria(janela);
}

void importa_itens_pedido_compra(Tfrmmov_nota_fiscal_compra& janela) {
    BarraImportacao barra;
    NotaFiscalCompra& n = janela.nota();
    // Held in a local because codigo_retorno is a global that other windows write to.
    const int numero_pedido = codigo_retorno;
    n.abre_pedido_compra(numero_pedido);
    db::ClientDataSet& pedido = n.cdspedido_compra;
    // A number below 1 fails before the search. A successful locate also leaves the dataset on the
    // order.
    if (numero_pedido < 1 || !pedido.locate("NUMERO", {db::Value(numero_pedido)})) {
        mostra_mensagem(QStringLiteral("Nº do Pedido de Compra não Informado ou Inexistente. Verifique..."));
        return;
    }
    const LeituraFonte fonte = le_fonte(kItensPedidoCompra, numero_pedido);
    if (sem_itens(fonte)) {
        mostra_mensagem(QStringLiteral("O Pedido de Compra Nº ") + QString::number(numero_pedido) +
                        QStringLiteral(" não possui Produtos. Verifique..."));
        return;
    }
    db::ClientDataSet& nota = n.cdsnota_fiscal_compra;
    // The header check may have left the header posted, and the fields below can be set only in
    // edit.
    if (nota.state() == db::ClientDataSet::State::Browse) {
        nota.edit();
    }
    // Expenses and discount belong to the order as a whole, so they go to the invoice header,
    // taken from the first row; a null becomes 0.
    nota.fieldByName("VALOR_DESPESA").setValue(valor_fonte(fonte.valor(fonte.linhas.front(), "P_VALOR_DESPESA"), 2));
    nota.fieldByName("VALOR_DESCONTO_NOTA_FISCAL")
        .setValue(valor_fonte(fonte.valor(fonte.linhas.front(), "P_VALOR_DESCONTO"), 2));
    // Posted before any line is appended, so the tax calculation of each line receives a header
    // that already holds the order's expenses and discount.
    nota.post();
    acrescenta_itens(janela, fonte, [&](db::ClientDataSet& item, const LinhaFonte& l) {
        item.fieldByName("PRODUTO").setValue(fonte.valor(l, "I_PRODUTO"));
        item.fieldByName("CODIGO_BARRA").setValue(fonte.valor(l, "I_CODIGO_BARRA"));
        item.fieldByName("DESCRICAO_PRODUTO").setValue(fonte.valor(l, "I_DESCRICAO_PRODUTO"));
        item.fieldByName("UNIDADE_PRODUTO").setValue(fonte.valor(l, "I_UNIDADE_PRODUTO"));
        const double quantidade = valor_fonte(fonte.valor(l, "I_QUANTIDADE"), 3);
        const double valor = valor_fonte(fonte.valor(l, "I_VALOR"), 3);
        item.fieldByName("QUANTIDADE").setValue(quantidade);
        item.fieldByName("VALOR").setValue(valor);
        // Computed from the rounded figures the line shows: 2.5 at 10.123 makes 25.3075 and is
        // stored as 25.31.
        item.fieldByName("TOTAL").setValue(arredonda_valor(quantidade * valor, 2));
        item.fieldByName("ALIQUOTA_ICMS").setValue(valor_fonte(fonte.valor(l, "I_ALIQUOTA_ICMS"), 2));
        item.fieldByName("ALIQUOTA_IPI").setValue(valor_fonte(fonte.valor(l, "I_ALIQUOTA_IPI"), 2));
        // Comes after quantity, total and rates, which have to be on the line before its taxes are
        // calculated.
        calcula_impostos_item(item, nota);
    });
    // Found again before the status is written, so that the mark lands on the imported order
    // wherever the dataset stands after the lines were added.
    pedido.locate("NUMERO", {db::Value(numero_pedido)});
    marca_fonte(pedido, QStringLiteral("Finalizado"));
}

void importa_itens_recebimento_mercadoria(Tfrmmov_nota_fiscal_compra& janela) {
    BarraImportacao barra;
    NotaFiscalCompra& n = janela.nota();
    const int numero_recebimento = codigo_retorno;
    n.abre_recebimento_mercadoria(numero_recebimento);
    db::ClientDataSet& recebimento = n.cdsrecebimento_mercadoria;
    // Unlike the order, no locate is made: the dataset opened for this number only has to hold a
    // record.
    if (numero_recebimento < 1 || recebimento.isEmpty()) {
        mostra_mensagem(QStringLiteral("Nº do Recebimento de Mercadoria não Informado ou Inexistente. Verifique..."));
        return;
    }
    const LeituraFonte fonte = le_fonte(kItensRecebimento, numero_recebimento);
    if (sem_itens(fonte)) {
        mostra_mensagem(QStringLiteral("O Recebimento de Mercadoria Nº ") + QString::number(numero_recebimento) +
                        QStringLiteral(" não possui Produtos. Verifique..."));
        return;
    }
    const LinhaFonte& primeira = fonte.linhas.front();
    // The supplier's invoice is identified by the receipt's TOMADOR and the number and series on
    // its first line. When it is already entered, the import ends before a line is added or the
    // receipt is marked.
    if (janela.verifica_nota_ja_lancada(fonte.valor(primeira, "R_TOMADOR").asInteger(),
                                        fonte.valor(primeira, "I_NUMERO_NOTA").asInteger(),
                                        fonte.valor(primeira, "I_SERIE_NOTA").asString())) {
        return;
    }
    acrescenta_itens(janela, fonte, [&](db::ClientDataSet& item, const LinhaFonte& l) {
        item.fieldByName("PRODUTO").setValue(fonte.valor(l, "I_PRODUTO"));
        item.fieldByName("CODIGO_BARRA").setValue(fonte.valor(l, "I_CODIGO_BARRA"));
        item.fieldByName("DESCRICAO_PRODUTO").setValue(fonte.valor(l, "PR_DESCRICAO"));
        item.fieldByName("UNIDADE_PRODUTO").setValue(fonte.valor(l, "PR_UNIDADE"));
        const double caixas = valor_fonte(fonte.valor(l, "I_QUANTIDADE_CAIXA"), 0);
        const double por_caixa = valor_fonte(fonte.valor(l, "I_UNIDADES_CAIXA"), 3);
        // The box columns are filled only when both figures are above zero, for example 3 boxes of
        // 12. With either missing the line keeps its defaults.
        if (caixas > 0 && por_caixa > 0) {
            item.fieldByName("QUANTIDADE_CAIXA").setValue(caixas);
            item.fieldByName("UNIDADES_CAIXA").setValue(por_caixa);
            item.fieldByName("PRECO_CAIXA").setValue(1.0);
        }
        // A receipt carries no prices: the user corrects the unit value of 1.
        const double quantidade = valor_fonte(fonte.valor(l, "I_QUANTIDADE"), 3);
        // Taken from the receipt's own quantity, not from boxes times units. With the unit value
        // at 1 the total equals the quantity: 36.5 gives 36.50.
        item.fieldByName("QUANTIDADE").setValue(quantidade);
        item.fieldByName("VALOR").setValue(1.0);
        item.fieldByName("TOTAL").setValue(arredonda_valor(quantidade, 2));
    });
    marca_fonte(recebimento, QStringLiteral("Importado"));
}

}  // namespace zx
