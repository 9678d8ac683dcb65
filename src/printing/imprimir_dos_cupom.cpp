// The copy of a point-of-sale coupon in text mode: heading, customer and seller, every item,
// the totals and every payment condition.
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "printing/sequencia_impressao_dos.h"
#include "printing/textos_dos.h"
#include "printing/uimprimir_dos.h"
#include "printing/valores_dos.h"

#include <optional>
#include <vector>

namespace zx::printing {
namespace cupom_dos {

// A coupon is identified by company, till, year and number together, and the items are joined on
// all four. The F_ columns repeat on every item row, so the first row is enough for the heading.
const char* const kCupom =
    R"sql(SELECT F.CAIXA F_CAIXA, F.NUMERO F_NUMERO, F.NUMERO_CUPOM_FISCAL F_NUMERO_CUPOM_FISCAL, F.EMISSAO F_EMISSAO,
       F.CLIENTE F_CLIENTE, F.NOME_CLIENTE F_NOME_CLIENTE, F.ENDERECO_CLIENTE F_ENDERECO_CLIENTE,
       F.BAIRRO_CLIENTE F_BAIRRO_CLIENTE, F.CEP_CLIENTE F_CEP_CLIENTE, F.CIDADE_CLIENTE F_CIDADE_CLIENTE,
       F.ESTADO_CLIENTE F_ESTADO_CLIENTE, F.CNPJ_CPF_CLIENTE F_CNPJ_CPF_CLIENTE, F.IE_RG_CLIENTE F_IE_RG_CLIENTE,
       F.VENDEDOR F_VENDEDOR, F.NOME_VENDEDOR F_NOME_VENDEDOR, F.VALOR_DESCONTO F_VALOR_DESCONTO,
       F.VALOR_JUROS F_VALOR_JUROS, F.TOTAL_CUPOM_FISCAL F_TOTAL_CUPOM_FISCAL,
       F.NUMERO_CONTADOR_CUPOM_FISCAL F_NUMERO_CONTADOR_CUPOM_FISCAL,
       I.PRODUTO I_PRODUTO, I.CODIGO_BARRA I_CODIGO_BARRA, I.DESCRICAO_PRODUTO I_DESCRICAO_PRODUTO,
       I.UNIDADE_PRODUTO I_UNIDADE_PRODUTO, I.QUANTIDADE I_QUANTIDADE, I.VALOR I_VALOR,
       I.PERCENTUAL_DESCONTO I_PERCENTUAL_DESCONTO, I.TOTAL I_TOTAL
  FROM MOV_CUPOM_FISCAL F
  LEFT OUTER JOIN MOV_IT_CUPOM_FISCAL I ON (I.EMPRESA = F.EMPRESA AND I.CAIXA = F.CAIXA AND I.ANO = F.ANO
       AND I.NUMERO = F.NUMERO)
 WHERE F.EMPRESA = :EMPRESA
   AND F.CAIXA = :CAIXA
   AND F.ANO = :ANO
   AND F.NUMERO = :NUMERO
 ORDER BY I.SEQ)sql";

// The payments have a query of their own: joined to the items, 3 items and 2 payments would give 6
// rows and the sums over the items would double.
const char* const kPagamentos =
    R"sql(SELECT I.CONDICAO_PAGAMENTO I_CONDICAO_PAGAMENTO, CP.DESCRICAO CP_DESCRICAO, I.VALOR I_VALOR
  FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO I
  LEFT OUTER JOIN CAD_CONDICAO_PAGAMENTO CP ON (CP.EMPRESA = I.EMPRESA AND CP.CADASTRO = I.CONDICAO_PAGAMENTO)
 WHERE I.EMPRESA = :EMPRESA
   AND I.CAIXA = :CAIXA
   AND I.ANO = :ANO
   AND I.NUMERO = :NUMERO
 ORDER BY I.CONDICAO_PAGAMENTO)sql";

// Both queries take the same key from the globals, so items and payments belong to the same
// coupon. The till comes from documento_referencia.
void parametros(db::Statement& st) {
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = documento_referencia;
    st.param("ANO") = ano_atual;
    st.param("NUMERO") = numero_documento;
}

// Everything the page needs, read before printing starts. Since items and payments vary in number,
// only the heading has fixed positions: with two items, these take 18 to 31, the totals 32 to 36,
// and the payments start at 37.
struct Cupom {
    QStringList cabecalho;                // positions 1 to 17
    std::vector<QStringList> itens;       // seven values each
    QStringList totais;                   // five values
    std::vector<QStringList> pagamentos;  // two values each
};

// Positions 7 to 17 from the coupon's first row.
QStringList dados_cupom(const db::Statement& st) {
    const auto campo = [&st](const char* nome) { return texto_valor_dos(st.fieldByName(nome)); };
    const db::Field& email_usuario = dm->qryusuario_sistema.fieldByName("EMAIL");
    // A null or blank user e-mail falls back to the company's.
    const QString email = email_usuario.isNull() ? QString() : email_usuario.asString().trimmed();
    // The coupon number is listed twice because it fills two positions, 8 and 9; dropping one
    // would shift all that follows.
    return {email.isEmpty() ? empresa_dos("EMAIL") : email,
            campo("F_NUMERO_CUPOM_FISCAL"),
            campo("F_NUMERO_CUPOM_FISCAL"),
            campo("F_NUMERO_CONTADOR_CUPOM_FISCAL"),
            campo("F_CLIENTE") + QStringLiteral(" - ") + campo("F_NOME_CLIENTE"),
            campo("F_EMISSAO"),
            campo("F_ENDERECO_CLIENTE") + QStringLiteral(", ") + campo("F_BAIRRO_CLIENTE"),
            campo("F_CEP_CLIENTE") + QStringLiteral(" ") + campo("F_CIDADE_CLIENTE") +
                QStringLiteral(" - ") + campo("F_ESTADO_CLIENTE"),
            campo("F_CNPJ_CPF_CLIENTE"),
            campo("F_IE_RG_CLIENTE"),
            campo("F_VENDEDOR") + QStringLiteral(" - ") + campo("F_NOME_VENDEDOR")};
}

// The coupon with its items and totals; nothing when the key finds no coupon.
std::optional<Cupom> le_cupom() {
    db::Statement st(dm->Relatorios, kCupom);
    parametros(st);
    st.execute();
    // No row, or a number that is not positive, counts as no coupon.
    if (!st.next() || st.fieldByName("F_NUMERO").asInteger() <= 0) {
        return std::nullopt;
    }
    Cupom c;
    // The company part has to supply exactly six values for the coupon's own to begin at position
    // 7.
    c.cabecalho = cabecalho_empresa_dos() + dados_cupom(st);
    // These belong to the coupon, not to an item, and are taken from the first row before the loop
    // moves on.
    const double desconto = st.fieldByName("F_VALOR_DESCONTO").asDouble();
    const double juros = st.fieldByName("F_VALOR_JUROS").asDouble();
    const double total_cupom = st.fieldByName("F_TOTAL_CUPOM_FISCAL").asDouble();
    double quantidade = 0;
    double total_itens = 0;
    // A coupon without items still brings one row, blank, from the outer join.
    do {
        const auto campo = [&st](const char* nome) {
            return texto_valor_dos(st.fieldByName(nome));
        };
        const db::Value& produto = st.fieldByName("I_PRODUTO");
        // A row without product gets a blank code but still yields seven values, so the positions
        // after it stay in step.
        c.itens.push_back(
            {produto.isNull() ? QString()
                              : codigo_item_dos(produto.asInteger(), campo("I_CODIGO_BARRA")),
             campo("I_DESCRICAO_PRODUTO"), campo("I_QUANTIDADE"), campo("I_UNIDADE_PRODUTO"),
             campo("I_VALOR"), campo("I_PERCENTUAL_DESCONTO"), campo("I_TOTAL")});
        quantidade += st.fieldByName("I_QUANTIDADE").asDouble();
        total_itens += st.fieldByName("I_TOTAL").asDouble();
    } while (st.next());
    const QString reais = QStringLiteral(",0.00");
    // The fourth value is the sum of the item totals and the fifth the total stored with the
    // coupon; they are printed side by side without being compared.
    c.totais = {valor_alinhado_dos(desconto, reais, 13), valor_alinhado_dos(juros, reais, 13),
                valor_alinhado_dos(quantidade, QStringLiteral(",0.000"), 13),
                valor_alinhado_dos(total_itens, reais, 13),
                valor_alinhado_dos(total_cupom, reais, 13)};
    st.close();

    db::Statement pagamentos(dm->Relatorios, kPagamentos);
    parametros(pagamentos);
    pagamentos.execute();
    // A coupon without payment rows leaves the list empty, and nothing is placed after the totals.
    while (pagamentos.next()) {
        c.pagamentos.push_back({texto_valor_dos(pagamentos.fieldByName("CP_DESCRICAO")),
                                texto_valor_dos(pagamentos.fieldByName("I_VALOR"))});
    }
    return c;
}

}  // namespace cupom_dos

void Tfrmimprimir_dos::btncupom_fiscalClick() {
    const std::optional<ModeloDos> modelo = carrega_modelo_dos(QStringLiteral("cupom_fiscal.txt"));
    if (!modelo) {
        return;
    }
    const std::optional<cupom_dos::Cupom> cupom = cupom_dos::le_cupom();
    if (!cupom) {
        return;
    }
    DocumentoDos doc(*modelo, QStringLiteral("Imprimindo o Cupom Fiscal..."));
    doc.iniciaPagina();
    // Each call returns where the next group starts, so heading, items, totals and payments must
    // be placed in this order.
    int posicao = coloca_valores_dos(doc, 1, cupom->cabecalho);
    for (const QStringList& item : cupom->itens) {
        posicao = coloca_valores_dos(doc, posicao, item);
    }
    posicao = coloca_valores_dos(doc, posicao, cupom->totais);
    for (const QStringList& pagamento : cupom->pagamentos) {
        posicao = coloca_valores_dos(doc, posicao, pagamento);
    }
    // The page is told how many items and how many payments were placed, in that order, as both
    // vary from coupon to coupon.
    doc.imprimePagina(
        {static_cast<int>(cupom->itens.size()), static_cast<int>(cupom->pagamentos.size())});
    doc.conclui();
    // The form closes only after printing; a missing template or coupon returns earlier and leaves
    // it open.
    close();
}

}  // namespace zx::printing
