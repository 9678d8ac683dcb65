/*
 * Issues the letters that register customers' titles with the credit bureau or withdraw them. A
 * query is joined from fixed SQL pieces, its rows become LinhaSpc records, and those go either to
 * a text template, filled by numbered position, or to emite_relatorio_spc. The four buttons lead
 * to titulo, for the one title held in shared selection variables, or to periodo, for a date range
 * in selecao_titulos_spc. The destination dialog also answers through shared variables, so these
 * are read only after it returns. The text path starts a new letter whenever the customer code
 * changes, which makes the row order part of the result.
 */
#include "printing/imprimir_dos_spc.h"

#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/formatacao.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/udestino.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"
#include "printing/sequencia_impressao_dos.h"
#include "printing/uimprimir_dos.h"

#include <QStringList>

#include <algorithm>
#include <numeric>
#include <string>

namespace zx::printing {
namespace spc {

namespace imprimir_dos_spc {

// The customer and title columns every letter reads; the statements are put together from
// these literals only, every value bound.
constexpr const char* kColunas =
    R"sql(SELECT R.CLIENTE, R.NUMERO, CL.NOME, CL.CLI_LOCAL_NASCIMENTO, CL.CLI_DATA_NASCIMENTO,
  CL.CLI_ESTADO_CIVIL, CL.CLI_NOME_CONJUGE, CL.CLI_DATA_NASCIMENTO_CONJUGE, CL.ENDERECO,
  CL.NUMERO_ENDERECO, CL.BAIRRO, CL.CEP, CL.EMAIL, CL.FONE_01, CL.CLI_LOCAL_TRABALHO,
  CL.CLI_PROFISSAO, CL.CLI_NOME_PAI, CL.CLI_NOME_MAE, CL.CNPJ_CPF, CL.IE_RG, CI.NOME CI_NOME,
  CI.ESTADO CI_ESTADO, R.SERIE, R.PARCELA, R.EMISSAO, R.VENCIMENTO, R.REFERENCIA,
  R.DATA_ENTRADA_SPC, R.DATA_SAIDA_SPC, R.VALOR, R.SALDO, R.NUMERO_DOCUMENTO)sql";

// The originating sale's total: the coupon's year and the invoice's series are the title's series.
constexpr const char* kTotalVenda = R"sql(,
  CASE R.DOCUMENTO
    WHEN 'CF' THEN (SELECT F.TOTAL_CUPOM_FISCAL FROM MOV_CUPOM_FISCAL F WHERE F.EMPRESA = R.EMPRESA
      AND F.CAIXA = R.CAIXA AND CAST(F.ANO AS VARCHAR(10)) = R.SERIE AND F.NUMERO = R.NUMERO)
    WHEN 'NF' THEN (SELECT N.TOTAL_NOTA FROM MOV_NOTA_FISCAL_VENDA N WHERE N.EMPRESA = R.EMPRESA
      AND CAST(N.SERIE AS VARCHAR(10)) = R.SERIE AND N.NUMERO = R.NUMERO)
    WHEN 'RT' THEN (SELECT RE.VALOR FROM MOV_RECEITA RE WHERE RE.EMPRESA = R.EMPRESA
      AND RE.NUMERO = R.NUMERO)
    ELSE 0 END TOTAL_VENDA,
  0 I_VALOR_PAGO, 0 I_JUROS_PAGO, 0 I_DESCONTO_CONCEDIDO)sql";

// The three column tails, this one, kTotalVenda and kPagamentoUnico, yield the same four names,
// with 0 for what does not apply, so le_linhas can read any of the queries. The payments are
// summed in subqueries rather than joined, which keeps one row per title however many payments it
// has. A title with no payment gets null sums, which numero turns into 0.
constexpr const char* kPagamentosTitulo = R"sql(,
  0 TOTAL_VENDA,
  (SELECT SUM(I.VALOR_PAGO) FROM MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = R.EMPRESA
    AND I.CAIXA = R.CAIXA AND I.DOCUMENTO = R.DOCUMENTO AND I.CLIENTE = R.CLIENTE
    AND I.NUMERO = R.NUMERO AND I.SERIE = R.SERIE AND I.PARCELA = R.PARCELA) I_VALOR_PAGO,
  (SELECT SUM(I.JUROS_PAGO) FROM MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = R.EMPRESA
    AND I.CAIXA = R.CAIXA AND I.DOCUMENTO = R.DOCUMENTO AND I.CLIENTE = R.CLIENTE
    AND I.NUMERO = R.NUMERO AND I.SERIE = R.SERIE AND I.PARCELA = R.PARCELA) I_JUROS_PAGO,
  (SELECT SUM(I.DESCONTO_CONCEDIDO) FROM MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = R.EMPRESA
    AND I.CAIXA = R.CAIXA AND I.DOCUMENTO = R.DOCUMENTO AND I.CLIENTE = R.CLIENTE
    AND I.NUMERO = R.NUMERO AND I.SERIE = R.SERIE AND I.PARCELA = R.PARCELA) I_DESCONTO_CONCEDIDO)sql";

constexpr const char* kPagamentoUnico = R"sql(,
  0 TOTAL_VENDA, I.VALOR_PAGO I_VALOR_PAGO, 0 I_JUROS_PAGO, 0 I_DESCONTO_CONCEDIDO)sql";

// Supplies the aliases R, CL and CI that kColunas needs. The outer joins keep a title whose
// customer or city record is missing.
constexpr const char* kDeTitulos = R"sql(
FROM MOV_CONTAS_RECEBER R
LEFT OUTER JOIN CAD_PESSOA CL ON CL.CADASTRO = R.CLIENTE
LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = CL.CIDADE)sql";

// Starts from the payments, so that the period can filter on I.DATA_PAGAMENTO. The join to the
// title is an inner one, because the filter and most of the letter's columns depend on it.
constexpr const char* kDePagamentos = R"sql(
FROM MOV_IT_CONTAS_RECEBER I
JOIN MOV_CONTAS_RECEBER R ON R.EMPRESA = I.EMPRESA AND R.CAIXA = I.CAIXA
  AND R.DOCUMENTO = I.DOCUMENTO AND R.CLIENTE = I.CLIENTE AND R.NUMERO = I.NUMERO
  AND R.SERIE = I.SERIE AND R.PARCELA = I.PARCELA
LEFT OUTER JOIN CAD_PESSOA CL ON CL.CADASTRO = R.CLIENTE
LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = CL.CIDADE)sql";

// The same seven columns tie payments to their title in kPagamentosTitulo. The bureau dates are
// not tested here, so a chosen title is found whatever its state there.
constexpr const char* kUmTitulo = R"sql(
WHERE R.EMPRESA = :EMPRESA AND R.CAIXA = :CAIXA AND R.DOCUMENTO = :DOCUMENTO
  AND R.CLIENTE = :CLIENTE AND R.NUMERO = :NUMERO AND R.SERIE = :SERIE AND R.PARCELA = :PARCELA)sql";

// Titles at the bureau, sent in the period.
constexpr const char* kEnviadosPeriodo = R"sql(
WHERE R.EMPRESA = :EMPRESA AND R.DATA_SAIDA_SPC IS NULL
  AND R.DATA_ENTRADA_SPC BETWEEN :INICIAL AND :FINAL)sql";
// Titles taken out in the period.
constexpr const char* kRetiradosPeriodo = R"sql(
WHERE R.EMPRESA = :EMPRESA AND R.DATA_SAIDA_SPC BETWEEN :INICIAL AND :FINAL)sql";
// Payments of the period on titles out of the bureau that still owe.
constexpr const char* kPagamentosPeriodo = R"sql(
WHERE I.EMPRESA = :EMPRESA AND R.DATA_SAIDA_SPC IS NOT NULL AND R.SALDO > 0
  AND I.DATA_PAGAMENTO BETWEEN :INICIAL AND :FINAL)sql";

// The sent list by code or by name and code. The withdrawal lists go by the document number;
// the summed one by name puts till and document before the customer's code, so two customers of
// the same name interleave there, and its remaining columns settle the rest.
std::string ordem_periodo(bool numerica, bool envio, bool pagamentos) {
    // The customer code comes first, or right after the name, so each customer's rows stay
    // together even when two share a name. For a numeric registration list the result is
    // R.CLIENTE, R.CAIXA, R.DOCUMENTO, R.NUMERO, R.SERIE, R.PARCELA.
    if (envio || pagamentos) {
        std::string ordem = numerica ? "\nORDER BY R.CLIENTE" : "\nORDER BY CL.NOME, R.CLIENTE";
        ordem += envio ? ", R.CAIXA, R.DOCUMENTO, R.NUMERO, R.SERIE, R.PARCELA"
                       : ", R.CAIXA, R.DOCUMENTO, R.NUMERO_DOCUMENTO, R.SERIE, R.PARCELA";
        if (pagamentos) {
            ordem += ", I.DATA_PAGAMENTO, I.SEQ";
        }
        return ordem;
    }
    const char* const resto =
        ", CL.CLI_DATA_NASCIMENTO, CL.CNPJ_CPF, CL.CLI_ESTADO_CIVIL, CL.CLI_PROFISSAO, CL.ENDERECO,"
        " CL.NUMERO_ENDERECO, CL.BAIRRO, CL.CLI_NOME_CONJUGE, CL.CLI_DATA_NASCIMENTO_CONJUGE, R.EMISSAO,"
        " R.VENCIMENTO, R.DATA_ENTRADA_SPC, R.DATA_SAIDA_SPC, R.VALOR, R.SALDO, R.NUMERO, R.REFERENCIA";
    return std::string(numerica ? "\nORDER BY R.CLIENTE, R.CAIXA, R.DOCUMENTO, R.NUMERO_DOCUMENTO, R.SERIE, "
                                  "R.PARCELA, CL.NOME"
                                : "\nORDER BY CL.NOME, R.CAIXA, R.DOCUMENTO, R.CLIENTE, R.NUMERO_DOCUMENTO, "
                                  "R.SERIE, R.PARCELA") +
           resto;
}

// A null column becomes an empty text, so a customer with no recorded spouse, for example, still
// fills the position and the values after it keep their numbers.
QString texto(const db::Statement& st, const char* campo) {
    const db::Value& v = st.fieldByName(campo);
    return v.isNull() ? QString() : v.asString().trimmed();
}

QString data(const db::Statement& st, const char* campo) {
    const db::Value& v = st.fieldByName(campo);
    return v.isNull() ? QString() : ui::formataData(v.asDate());
}

// Null counts as 0. That covers a title without payments, whose sums are null, and an originating
// sale that is not found, so the arithmetic in le_linhas needs no tests of its own.
double numero(const db::Statement& st, const char* campo) {
    const db::Value& v = st.fieldByName(campo);
    return v.isNull() ? 0.0 : v.asDouble();
}

// Reads the rows; `parcial`: the withdrawal value is the amount received.
std::vector<LinhaSpc> le_linhas(db::Statement& st, bool parcial) {
    std::vector<LinhaSpc> linhas;
    st.execute();
    while (st.next()) {
        LinhaSpc l;
        l.cliente = st.fieldByName("CLIENTE").asInteger();
        l.numero = st.fieldByName("NUMERO").asInteger();
        l.nome = texto(st, "NOME");
        l.local_nascimento = texto(st, "CLI_LOCAL_NASCIMENTO");
        l.data_nascimento = data(st, "CLI_DATA_NASCIMENTO");
        l.estado_civil = texto(st, "CLI_ESTADO_CIVIL");
        l.conjuge = texto(st, "CLI_NOME_CONJUGE");
        l.data_nascimento_conjuge = data(st, "CLI_DATA_NASCIMENTO_CONJUGE");
        // The separators are added whatever the parts hold: "RUA A", "10" and "CENTRO" give "RUA
        // A, 10 - CENTRO".
        l.endereco = texto(st, "ENDERECO") + QStringLiteral(", ") + texto(st, "NUMERO_ENDERECO") +
                     QStringLiteral(" - ") + texto(st, "BAIRRO");
        l.cidade = texto(st, "CI_NOME");
        l.cep = texto(st, "CEP");
        l.estado = texto(st, "CI_ESTADO");
        l.email = texto(st, "EMAIL");
        l.fone = texto(st, "FONE_01");
        l.local_trabalho = texto(st, "CLI_LOCAL_TRABALHO");
        l.profissao = texto(st, "CLI_PROFISSAO");
        l.pai = texto(st, "CLI_NOME_PAI");
        l.mae = texto(st, "CLI_NOME_MAE");
        l.cnpj_cpf = texto(st, "CNPJ_CPF");
        l.ie_rg = texto(st, "IE_RG");
        l.numero_documento = texto(st, "NUMERO_DOCUMENTO");
        l.serie = texto(st, "SERIE");
        l.parcela = texto(st, "PARCELA");
        l.emissao = data(st, "EMISSAO");
        // Kept as a date beside the formatted text because valores_retirada writes it out in
        // words. A null column leaves an invalid QDate, which is what that function tests for.
        l.data_emissao =
            st.fieldByName("EMISSAO").isNull() ? QDate() : st.fieldByName("EMISSAO").asDate();
        l.vencimento = data(st, "VENCIMENTO");
        l.referencia = texto(st, "REFERENCIA");
        l.entrada_spc = data(st, "DATA_ENTRADA_SPC");
        l.saida_spc = data(st, "DATA_SAIDA_SPC");
        l.valor = numero(st, "VALOR");
        l.total_venda = numero(st, "TOTAL_VENDA");
        const double pago = numero(st, "I_VALOR_PAGO");
        // The partial option takes the money received as it is, interest included, and ignores the
        // balance. In the payments list this is one payment; in the other withdrawal queries it is
        // the sum of the title's payments.
        if (parcial) {
            l.valor_retirada = pago;
        } else if (numero(st, "SALDO") > 0) {
            // Still owing: the principal settled so far.
            l.valor_retirada =
                pago - numero(st, "I_JUROS_PAGO") + numero(st, "I_DESCONTO_CONCEDIDO");
        } else {
            // With no balance left, the whole title is withdrawn at its face value, whatever
            // interest or discount went into the payments. A null balance also ends up here, since
            // numero reads it as 0.
            l.valor_retirada = l.valor;
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

std::vector<LinhaSpc> le_titulo(CartaSpc carta) {
    // The first piece is made a std::string because two literals cannot be joined with +. A
    // registration needs the sale's total and a withdrawal the sums paid, hence the choice of
    // tail.
    db::Statement st(dm->Relatorios,
                     std::string(kColunas) +
                         (carta == CartaSpc::Envio ? kTotalVenda : kPagamentosTitulo) + kDeTitulos +
                         kUmTitulo);
    // The whole key comes from shared variables, with the till in documento_referencia and the
    // document type in tipo_documento. They must all describe the same title when the button is
    // pressed, otherwise no row matches and nothing is printed.
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = documento_referencia;
    st.param("DOCUMENTO") = tipo_documento;
    st.param("CLIENTE") = cliente_selecionado;
    st.param("NUMERO") = numero_documento;
    st.param("SERIE") = serie_documento.trimmed();
    st.param("PARCELA") = parcela_titulo;
    return le_linhas(st, imprime_valor_recebido_parcial);
}

std::vector<LinhaSpc> le_periodo(CartaSpc carta, const SelecaoTitulosSpc& s, bool parcial) {
    const bool envio = carta == CartaSpc::Envio;
    // The partial option changes the query only for withdrawals; a registration uses the same list
    // with or without it.
    const bool pagamentos = !envio && parcial;
    std::string sql = kColunas;
    if (envio) {
        sql = sql + kTotalVenda + kDeTitulos + kEnviadosPeriodo;
    } else if (pagamentos) {
        sql = sql + kPagamentoUnico + kDePagamentos + kPagamentosPeriodo;
    } else {
        sql = sql + kPagamentosTitulo + kDeTitulos + kRetiradosPeriodo;
    }
    // A code of 0 or less means all customers. The same test guards the binding further down, and
    // the two must stay alike so that the parameter is bound exactly when the text contains it.
    if (s.cliente > 0) {
        sql += " AND R.CLIENTE = :CLIENTE";
    }
    // impressos widens the list: without it only rows whose flag column holds '1' remain, the
    // entry flag for registrations and the exit flag for withdrawals.
    if (!s.impressos) {
        sql += envio ? " AND R.TITULO_IMPRESSO_ENTRADA_SPC = '1'"
                     : " AND R.TITULO_IMPRESSO_SAIDA_SPC = '1'";
    }
    // Must stay the last piece. The conditions above extend the WHERE clause that each period text
    // leaves open, and SQL does not accept them after ORDER BY.
    sql += ordem_periodo(s.numerica, envio, pagamentos);
    db::Statement st(dm->Relatorios, sql);
    st.param("EMPRESA") = empresa_atual;
    st.param("INICIAL") = s.inicial;
    st.param("FINAL") = s.final;
    if (s.cliente > 0) {
        st.param("CLIENTE") = s.cliente;
    }
    return le_linhas(st, parcial);
}

QString valor_texto(double v) {
    return formata_numero(v, 2);
}

// The day has no leading zero, and the month is the only part that can carry an accent, as março
// does, so only it is stripped.
QString data_extenso_sem_acentos(const QDate& d) {
    return QString::number(d.day()) + QStringLiteral(" de ") +
           remove_acentos(busca_nome_mes(d.month())) + QStringLiteral(" de ") +
           QString::number(d.year());
}

using Faixa = std::vector<LinhaSpc>::const_iterator;

// The customer's values from position 1 and a block per row after them; answers the position
// where the closing values begin.
int valores_carta(DocumentoDos& doc, const QStringList& fixos, Faixa inicio, Faixa fim,
                  QStringList (*bloco)(const LinhaSpc&)) {
    // Positions run on without gaps, so the closing values start at 1 + fixed values + rows ×
    // block size. A registration has 20 fixed values and 10 per title, which puts the closing at
    // 51 for three titles; a withdrawal has 10 and 8, which puts it at 27 for two.
    int p = 1;
    for (const QString& v : fixos) {
        doc.valor(p++, v);
    }
    for (Faixa l = inicio; l != fim; ++l) {
        for (const QString& v : bloco(*l)) {
            doc.valor(p++, v);
        }
    }
    return p;
}

double soma_carta(Faixa inicio, Faixa fim, double LinhaSpc::*valor) {
    // The start value must be 0.0: with a plain 0 the running sum would be an int and lose its
    // cents at each step. The member pointer lets both letters share this sum over different
    // fields.
    return std::accumulate(inicio, fim, 0.0,
                           [valor](double soma, const LinhaSpc& l) { return soma + l.*valor; });
}

// The registration letter of one customer's rows.
void valores_envio(DocumentoDos& doc, Faixa inicio, Faixa fim, bool periodo) {
    // The customer's data is repeated on each row, so the first one serves. The range must hold at
    // least one row, which the loop in imprime_texto ensures.
    const LinhaSpc& c = *inicio;
    // The place in this list is the position number in the template. Inserting or removing an
    // entry shifts every later value, those of the titles and the closing included.
    const QStringList fixos = {valor_empresa("NOME"),
                               valor_empresa("CODIGO_SPC"),
                               c.nome,
                               c.local_nascimento,
                               c.data_nascimento,
                               c.estado_civil,
                               c.conjuge,
                               c.data_nascimento_conjuge,
                               c.endereco,
                               c.cidade,
                               c.cep,
                               c.estado,
                               c.email,
                               c.fone,
                               c.local_trabalho,
                               c.profissao,
                               c.pai,
                               c.mae,
                               c.cnpj_cpf,
                               c.ie_rg};
    // The lambda must stay without captures, since valores_carta takes a plain function pointer
    // and only a captureless lambda converts to one.
    const int p = valores_carta(doc, fixos, inicio, fim, [](const LinhaSpc& l) {
        return QStringList{l.numero_documento,
                           l.serie,
                           l.parcela,
                           l.emissao,
                           valor_texto(l.total_venda),
                           l.vencimento,
                           remove_acentos(l.referencia),
                           l.entrada_spc,
                           l.saida_spc,
                           valor_texto(l.valor)};
    });
    const double soma = soma_carta(inicio, fim, &LinhaSpc::valor);
    const QDate hoje = relogio().date();
    doc.valor(p, valor_empresa("NOME_CIDADE"));
    doc.valor(p + 1, QString::number(hoje.day()));
    doc.valor(p + 2, remove_acentos(busca_nome_mes(hoje.month())));
    doc.valor(p + 3, QString::number(hoje.year()));
    // A period letter closes with the sum of its titles, so 100.00 and 50.00 give 150.00. A
    // one-title letter shows the total of the sale the title came from, which can be more than the
    // title when the sale was split into instalments.
    doc.valor(p + 4, valor_texto(periodo ? soma : c.total_venda));
    doc.valor(p + 5, QString(45, u'='));
}

// The withdrawal letter of one customer's rows, the chosen code marked.
void valores_retirada(DocumentoDos& doc, Faixa inicio, Faixa fim, bool periodo,
                      const QString& codigo) {
    const LinhaSpc& c = *inicio;
    const QDate hoje = relogio().date();
    const QString cidade = valor_empresa("NOME_CIDADE");
    const QStringList fixos = {cidade + QStringLiteral(", em ") + data_extenso_sem_acentos(hoje),
                               cidade + QStringLiteral(" - ") + valor_empresa("ESTADO"),
                               c.nome,
                               c.data_nascimento,
                               c.cnpj_cpf,
                               c.estado_civil,
                               c.profissao,
                               c.endereco,
                               c.conjuge,
                               c.data_nascimento_conjuge};
    const int p = valores_carta(doc, fixos, inicio, fim, [](const LinhaSpc& l) {
        return QStringList{
            l.numero_documento, l.serie,       l.parcela,   l.emissao,
            l.vencimento,       l.entrada_spc, l.saida_spc, valor_texto(l.valor_retirada)};
    });
    const double soma = soma_carta(inicio, fim, &LinhaSpc::valor_retirada);
    // Positions p to p + 5 are the boxes of the six settlement codes, in the order of
    // codigos_liquidacao, and only the chosen one gets a value. With one title p is 19, so code
    // 14, at index 2, marks position 21.
    doc.valor(p + indice_codigo_liquidacao(codigo), QStringLiteral("X"));
    // The date written in words belongs to a single title, so a period letter leaves it empty, as
    // does a title without an issue date. The position is filled even then, and the ones after it
    // are fixed offsets from p.
    doc.valor(p + 6, periodo || !c.data_emissao.isValid()
                         ? QString()
                         : data_extenso_sem_acentos(c.data_emissao));
    doc.valor(p + 7, valor_texto(periodo ? soma : c.valor_retirada));
    doc.valor(p + 8, valor_empresa("NOME"));
    doc.valor(p + 9, QString(28, u'='));
}

// One document per customer in one run: a file destination gathers them in order.
void imprime_texto(CartaSpc carta, const std::vector<LinhaSpc>& linhas, bool periodo,
                   const QString& codigo) {
    const auto modelo =
        carrega_modelo_dos(carta == CartaSpc::Envio ? QStringLiteral("enviar_titulo_spc.txt")
                                                    : QStringLiteral("retirar_titulo_spc.txt"));
    if (!modelo) {
        return;
    }
    DocumentoDos doc(*modelo, QStringLiteral("Imprimindo o Documento..."));
    for (Faixa inicio = linhas.begin(); inicio != linhas.end();) {
        const int cliente = inicio->cliente;
        // The search starts at a row that matches its own code, so each run has at least one row
        // and the loop moves forward. Only neighbouring rows are grouped: customers 7, 7, 9 give
        // two letters, with two titles and one.
        const Faixa fim = std::find_if(
            inicio, linhas.end(), [cliente](const LinhaSpc& l) { return l.cliente != cliente; });
        // The shared selection follows the letter being printed and is set before its page begins.
        // After a period run it is left on the last customer; a one-title run already has it set,
        // as le_titulo searched by it.
        if (periodo) {
            cliente_selecionado = cliente;
        }
        doc.iniciaPagina();
        if (carta == CartaSpc::Envio) {
            valores_envio(doc, inicio, fim, periodo);
        } else {
            valores_retirada(doc, inicio, fim, periodo, codigo);
        }
        // A one-title letter prints its template as it stands; a period letter repeats the line
        // after the first "<repete>" once per title of the customer.
        doc.imprimePagina(periodo ? std::vector<int>{static_cast<int>(fim - inicio)}
                                  : std::vector<int>{});
        // Closes this customer's letter within the run; conclui comes once, after the last letter.
        // Each pass therefore goes through page start, values, page print and document end in that
        // order.
        doc.terminaDocumento();
        inicio = fim;
    }
    doc.conclui();
}

// The destination dialog; false when it was left.
bool pergunta_destino(QWidget& form) {
    mostra_destino(&form);
    titulo_tela_atual = form.windowTitle();
    // The line counter doubles as the dialog's answer: 0 means it was left, and any other value is
    // later handed to emite_relatorio_spc.
    return contador_linhas_impressao != 0;
}

void imprime(QWidget& form, CartaSpc carta, const std::vector<LinhaSpc>& linhas, bool periodo) {
    // Only a withdrawal has a settlement code, taken from the shared texto_retorno. The text must
    // equal an entry of codigos_liquidacao to be recognised.
    const QString codigo = carta == CartaSpc::Retirada ? texto_retorno : QString();
    // Destination 2 is the text template; any other value goes to the report.
    if (destino_impressao == 2) {
        imprime_texto(carta, linhas, periodo, codigo);
    } else {
        emite_relatorio_spc(carta, linhas, codigo, contador_linhas_impressao, &form);
    }
}

void titulo(QWidget& form, CartaSpc carta) {
    // The title is read before the dialog, so the user is not asked for a destination when there
    // is nothing to print. periodo works the other way round and runs its query only once a
    // destination is chosen.
    const std::vector<LinhaSpc> linhas = le_titulo(carta);
    // The empty test has to come first, because front() on an empty vector is undefined. Both
    // cases end without a message.
    if (linhas.empty() || linhas.front().numero <= 0) {
        return;
    }
    if (pergunta_destino(form)) {
        imprime(form, carta, linhas, false);
    }
}

void periodo(QWidget& form, CartaSpc carta) {
    if (!pergunta_destino(form)) {
        return;
    }
    const std::vector<LinhaSpc> linhas =
        le_periodo(carta, selecao_titulos_spc, imprime_valor_recebido_parcial);
    // Only the first row's number is examined; later rows are printed without this test.
    if (linhas.empty() || linhas.front().numero <= 0) {
        return;
    }
    imprime(form, carta, linhas, true);
}

}  // namespace imprimir_dos_spc

QString valor_empresa(const char* campo) {
    db::Field* f = dm->qryempresa.findField(campo);
    // A field absent from the company query gives an empty text instead of a failure, so the
    // letter is still printed with that position blank.
    return f ? f->asString().trimmed() : QString();
}

const QStringList& codigos_liquidacao() {
    // Built once and returned by reference. The order and the count of six are tied to
    // valores_retirada, which adds the index to p and puts the date at p + 6; a seventh entry
    // would land on that date.
    static const QStringList codigos{
        QStringLiteral("12 - Liquidou Justificando o Atraso"),
        QStringLiteral("13 - Liquidou sem Justificar o Atraso"),
        QStringLiteral("14 - Liquidou Através do Advogado ou em Juízo"),
        QStringLiteral("15 - Liquidou por Retirada de Mercadoria"),
        QStringLiteral("16 - Liquidou por Fiador ou Terceiros"),
        QStringLiteral("17 - Deixou em Dia o Atraso, Continua com Saldo a Pagar"),
    };
    return codigos;
}

int indice_codigo_liquidacao(const QString& texto) {
    const qsizetype i = codigos_liquidacao().indexOf(texto);
    // The match is on the exact text. Anything else, an empty text included, falls back to index
    // 5, the entry for code 17, which keeps the result within the six boxes.
    return i >= 0 ? static_cast<int>(i) : 5;
}

}  // namespace spc

// The buttons by customer print the one title held in the shared selection; the buttons by period
// print one letter per customer found in the date range.
void Tfrmimprimir_dos::btnenviar_titulo_spc_por_clienteClick() {
    spc::imprimir_dos_spc::titulo(*this, spc::CartaSpc::Envio);
}

void Tfrmimprimir_dos::btnenviar_titulo_spc_por_periodoClick() {
    spc::imprimir_dos_spc::periodo(*this, spc::CartaSpc::Envio);
}

void Tfrmimprimir_dos::btnretirar_titulo_spc_por_clienteClick() {
    spc::imprimir_dos_spc::titulo(*this, spc::CartaSpc::Retirada);
}

void Tfrmimprimir_dos::btnretirar_titulo_spc_por_periodoClick() {
    spc::imprimir_dos_spc::periodo(*this, spc::CartaSpc::Retirada);
}

}  // namespace zx::printing
