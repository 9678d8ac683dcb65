// The supplier's open titles and pending company cheques: read once, then laid out on the report
// engine or filled into the text-mode template.

#include "finance/payables/umov_contas_pagar_opcao_impressao.h"

#include "app/udm.h"
#include "common/arredondamento.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/ui/formato.h"

#include <QStringList>

#include <algorithm>
#include <tuple>

namespace zx::pagar {

namespace titulos_fornecedor {

QString moeda_lista(double v) {
    return ui::formataNumero(v, QStringLiteral(",0.00"));
}

// The text mode writes amounts plain, with two decimals.
QString valor_texto_lista(double v) {
    return ui::formataNumero(v, QStringLiteral("0.00"));
}

QString data_lista(const QDate& d) {
    return ui::formataData(d);
}

}  // namespace titulos_fornecedor

// Builds one list from two sources, titles with a balance and pending cheques, then sorts and
// totals it. Both the graphic report and the text mode take this result, so a rule about what
// counts as open belongs here and not in the printing code.
TitulosAbertoFornecedor le_titulos_em_aberto_fornecedor(int empresa, int fornecedor) {
    TitulosAbertoFornecedor t;
    t.empresa = receber::le_empresa_titulos();
    t.fornecedor = receber::le_pessoa_titulos(fornecedor);

    // The outer join keeps titles that have no payment row yet. Grouping by the title's columns
    // folds several payments into one line: payments of 30 and 20 give a single title with
    // I_VALOR_PAGO 50. A column added to the select must be added to the GROUP BY too.
    db::Statement st(dm->Firebird, R"sql(SELECT P.DOCUMENTO, P.NUMERO, P.SERIE, P.PARCELA, P.EMISSAO, P.VENCIMENTO,
  P.VALOR, P.REFERENCIA, P.SALDO, SUM(I.VALOR_PAGO) I_VALOR_PAGO
FROM MOV_CONTAS_PAGAR P
LEFT JOIN MOV_IT_CONTAS_PAGAR I ON I.EMPRESA = P.EMPRESA AND I.DOCUMENTO = P.DOCUMENTO
  AND I.FORNECEDOR = P.FORNECEDOR AND I.NUMERO = P.NUMERO AND I.SERIE = P.SERIE AND I.PARCELA = P.PARCELA
WHERE P.EMPRESA = :EMPRESA AND P.FORNECEDOR = :FORNECEDOR AND P.SALDO > 0
GROUP BY P.DOCUMENTO, P.NUMERO, P.SERIE, P.PARCELA, P.EMISSAO, P.VENCIMENTO, P.VALOR, P.REFERENCIA, P.SALDO)sql");
    st.param("EMPRESA") = empresa;
    st.param("FORNECEDOR") = fornecedor;
    st.execute();
    while (st.next()) {
        TituloAbertoFornecedor r;
        r.documento = st.fieldByName("DOCUMENTO").asString().trimmed();
        r.numero = st.fieldByName("NUMERO").asInteger();
        r.serie = st.fieldByName("SERIE").asString().trimmed();
        r.parcela = st.fieldByName("PARCELA").asInteger();
        r.emissao = st.fieldByName("EMISSAO").asDate();
        r.vencimento = st.fieldByName("VENCIMENTO").asDate();
        r.valor = st.fieldByName("VALOR").asDouble();
        // The reference is cut to 50 characters here, so both outputs get the same text.
        r.referencia = st.fieldByName("REFERENCIA").asString().trimmed().left(50);
        r.saldo = st.fieldByName("SALDO").asDouble();
        // Set for every title, unlike for the cheques below; the printing code tells the two apart
        // by whether this optional holds a value.
        r.valor_pago = arredonda_valor(st.fieldByName("I_VALOR_PAGO").asDouble());
        t.titulos.push_back(std::move(r));
    }
    st.close();

    db::Statement ch(dm->Firebird, R"sql(SELECT CH.NUMERO, CH.NUMERO_CHEQUE, CH.EMISSAO, CH.VENCIMENTO, CH.VALOR
FROM MOV_CHEQUE_EMITIDO CH
WHERE CH.EMPRESA = :EMPRESA AND CH.FORNECEDOR = :FORNECEDOR AND CH.STATUS = 'Pendente'
ORDER BY CH.NUMERO)sql");
    ch.param("EMPRESA") = empresa;
    ch.param("FORNECEDOR") = fornecedor;
    ch.execute();
    while (ch.next()) {
        TituloAbertoFornecedor r;
        // A cheque travels as a title of document "CH". Series, instalment and amount paid are
        // left at their defaults, and the printing code shows an unset amount paid as a blank
        // cell.
        r.documento = QStringLiteral("CH");
        r.numero = ch.fieldByName("NUMERO").asInteger();
        r.emissao = ch.fieldByName("EMISSAO").asDate();
        r.vencimento = ch.fieldByName("VENCIMENTO").asDate();
        r.valor = ch.fieldByName("VALOR").asDouble();
        // A pending cheque counts in full as open, so it adds the same amount to the value total
        // and to the balance total.
        r.saldo = r.valor;
        r.referencia = QStringLiteral("Nº CHEQUE ") + ch.fieldByName("NUMERO_CHEQUE").asString().trimmed();
        t.titulos.push_back(std::move(r));
    }
    ch.close();

    // Cheques were appended after the titles; sorting by due date first mixes them in. On the same
    // due date the document text decides, then number, series and instalment, and rows equal in
    // all five keep the order they were read in.
    std::stable_sort(t.titulos.begin(), t.titulos.end(), [](const auto& a, const auto& b) {
        return std::tie(a.vencimento, a.documento, a.numero, a.serie, a.parcela) <
               std::tie(b.vencimento, b.documento, b.numero, b.serie, b.parcela);
    });
    for (const TituloAbertoFornecedor& r : t.titulos) {
        t.total_valor += r.valor;
        // Cheques have no amount paid and add 0 here.
        t.total_pago += r.valor_pago.value_or(0);
        t.total_saldo += r.saldo;
    }
    // Rounded once after adding, so the small errors of summing doubles do not reach the printed
    // totals.
    for (double* v : {&t.total_valor, &t.total_pago, &t.total_saldo}) {
        *v = arredonda_valor(*v);
    }
    return t;
}

// ---- graphic list

namespace titulos_fornecedor {

using report::Align;
using report::BandKind;
using report::Element;

// The order here is the order of the values appended for each row and of the entries in kColunas,
// and the totals refer to it by position. Moving a field means changing all of them together.
const QStringList kCamposLinha = {QStringLiteral("DOCUMENTO"),  QStringLiteral("SERIE"),
                                  QStringLiteral("NUMERO"),     QStringLiteral("PARCELA"),
                                  QStringLiteral("EMISSAO"),    QStringLiteral("VENCIMENTO"),
                                  QStringLiteral("VALOR"),      QStringLiteral("REFERENCIA"),
                                  QStringLiteral("VALOR_PAGO"), QStringLiteral("SALDO")};

// Heading, width and alignment for each field of kCamposLinha, position by position. The ten
// widths add up to 634.
const receber::ColunaListaTitulos kColunas[] = {{"Doc.", 28, Align::Left},        {"Série", 34, Align::Left},
                           {"Número", 52, Align::Right},     {"Parc.", 30, Align::Right},
                           {"Emissão", 58, Align::Center},   {"Vencimento", 60, Align::Center},
                           {"Valor", 64, Align::Right},      {"Referência", 180, Align::Left},
                           {"Valor Pago", 64, Align::Right}, {"Saldo", 64, Align::Right}};

// Wraps the row source so that a shared pointer can keep it alive for as long as the report needs
// it.
struct LinhasRelatorio {
    report::MemoryRowSource linhas{kCamposLinha};
};

}  // namespace titulos_fornecedor

// Lays the list out as a page header with company and supplier, the columns with their totals and
// a ruled footer. Nothing is read from the database here; the report holds its own copy of the row
// texts, so it does not depend on t after returning.
std::unique_ptr<report::Report> monta_relatorio_titulos_em_aberto_fornecedor(const TitulosAbertoFornecedor& t,
                                                                             bool carta) {
    using namespace titulos_fornecedor;
    auto fonte_linhas = std::make_shared<LinhasRelatorio>();
    for (const TituloAbertoFornecedor& r : t.titulos) {
        // Each value is turned into text here, so the engine gets finished strings. An instalment
        // of 0 and an unset amount paid become empty cells instead of a zero.
        fonte_linhas->linhas.append({r.documento, r.serie, QString::number(r.numero),
                                     r.parcela > 0 ? QString::number(r.parcela) : QString(), data_lista(r.emissao),
                                     data_lista(r.vencimento), moeda_lista(r.valor), r.referencia,
                                     r.valor_pago ? moeda_lista(*r.valor_pago) : QString(), moeda_lista(r.saldo)});
    }
    auto rel = std::make_unique<report::Report>();
    rel->title = QStringLiteral("Títulos em Aberto");
    rel->page = carta ? report::PageSetup::letter() : report::PageSetup::a4();
    // The report keeps a plain pointer to the rows, so something else must own them; the handler
    // set next does that.
    rel->source = &fonte_linhas->linhas;
    // The rows live as long as the report: its start-of-run handler holds them.
    rel->beforePrint = [fonte_linhas](report::Context&) {};
    const double w = rel->page.contentWidthPx();

    const receber::EmpresaTitulos& e = t.empresa;
    const receber::PessoaTitulos& f = t.fornecedor;
    // The 260 is a provisional height, replaced once the lines below have been placed.
    report::Band& cab = rel->addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 260);
    double y = 0;
    // Places one full-width line at y and moves y down by 14, so the order of the calls is the
    // order on the page.
    const auto linha = [&](const QString& nome, const QString& texto, double tamanho = 8, bool negrito = false) {
        cab.add(Element::label(nome, {0, y, w, 14}, texto, receber::fonte_lista(tamanho, negrito)));
        y += 14;
    };
    // Places two texts side by side, split 60 to 40 over the width, and moves y down once for
    // both. The suffixes _1 and _2 keep the two element names distinct.
    const auto par = [&](const QString& nome, const QString& esquerda, const QString& direita) {
        cab.add(Element::label(nome + QStringLiteral("_1"), {0, y, w * 0.6, 14}, esquerda, receber::fonte_lista(8)));
        cab.add(Element::label(nome + QStringLiteral("_2"), {w * 0.6, y, w * 0.4, 14}, direita, receber::fonte_lista(8)));
        y += 14;
    };
    linha(QStringLiteral("empresa_nome"), e.nome, 10, true);
    linha(QStringLiteral("empresa_endereco"), QStringLiteral("Endereço..: ") + e.endereco);
    linha(QStringLiteral("empresa_cidade"),
          QStringLiteral("Cidade......: ") + receber::cep_cidade_estado(e.cep, e.cidade, e.estado));
    linha(QStringLiteral("empresa_email"), QStringLiteral("Email........: ") + e.email);
    linha(QStringLiteral("empresa_fone"), QStringLiteral("Fone / Fax.......: ") + receber::fone_fax(e.fone, e.fax));
    par(QStringLiteral("empresa_cnpj"), QStringLiteral("CNPJ........: ") + e.cnpj_cpf,
        QStringLiteral("Insc. Estadual..: ") + e.ie);
    y += 4;
    cab.add(Element::line(QStringLiteral("linha_fornecedor"), {0, y}, {w, y}));
    y += 4;
    linha(QStringLiteral("fornecedor_nome"),
          QStringLiteral("Fornecedor..: ") + QString::number(f.codigo) + QStringLiteral(" - ") + f.nome, 9, true);
    par(QStringLiteral("fornecedor_fone"), QStringLiteral("Fone.......: ") + f.fone, QStringLiteral("Fax..: ") + f.fax);
    par(QStringLiteral("fornecedor_endereco"), QStringLiteral("Endereço.....: ") + f.endereco,
        QStringLiteral("Bairro.....: ") + f.bairro);
    par(QStringLiteral("fornecedor_cidade"), QStringLiteral("Cidade.........: ") + f.cep + QStringLiteral(" ") + f.cidade,
        QStringLiteral("Estado....: ") + f.estado);
    par(QStringLiteral("fornecedor_cnpj"), QStringLiteral("Cnpj / Cpf....: ") + f.cnpj_cpf,
        QStringLiteral("IE/RG......: ") + f.ie_rg);
    linha(QStringLiteral("fornecedor_email"), QStringLiteral("E-mail.........: ") + f.email);
    y += 4;
    cab.add(Element::line(QStringLiteral("linha_titulo"), {0, y}, {w, y}));
    y += 4;
    // Courier keeps the heading's spaced letters as wide as they are written.
    report::Font titulo = receber::fonte_lista(12, true);
    titulo.family = QStringLiteral("Courier New");
    cab.add(Element::label(QStringLiteral("titulo"), {0, y, w, 20},
                           QStringLiteral("T Í T U L O S          E M          A B E R T O"), titulo, Align::Center));
    y += 24;
    // The header ends where the last line ended: 84 after the company lines, 176 after the
    // supplier lines and 208 after the heading, counting the gaps around the rules.
    cab.height = y;

    // The totals name their columns by position in kCamposLinha: 6 is VALOR, 8 is VALOR_PAGO and 9
    // is SALDO.
    receber::colunas_lista_titulos(*rel, kCamposLinha, kColunas,
                                   {{6, t.total_valor}, {8, t.total_pago}, {9, t.total_saldo}}, 22);
    report::Band& rodape = rel->addBand(BandKind::PageFooter, QStringLiteral("rodape"), 6);
    rodape.add(Element::line(QStringLiteral("linha_rodape"), {0, 2}, {w, 2}));
    return rel;
}

// ---- text mode

void imprime_titulos_em_aberto_fornecedor_dos(const TitulosAbertoFornecedor& t, const QString& modelo,
                                              const QString& saida) {
    using namespace titulos_fornecedor;
    constexpr std::size_t kLinhasPagina = 42;
    // The sums run over every page and print on the last one only.
    double soma_valor = 0, soma_pago = 0, soma_saldo = 0;
    // The callback fills one page with the rows from inicio up to, but not including, fim. It
    // captures the sums by reference, so they carry on from page to page and rely on the pages
    // being filled in order, once each.
    receber::imprime_paginas_titulos_dos(
        modelo, saida, t.titulos.size(), kLinhasPagina,
        [&](const receber::ValorModeloDos& valor, std::size_t inicio, std::size_t fim, bool ultima) {
            // valor receives a text without a field name, so the order of the calls ties each
            // value to its place in the template: header first, then the rows, then the sums.
            receber::valores_cabecalho_titulos_dos(valor, t.empresa, t.fornecedor);
            for (std::size_t i = inicio; i < fim; ++i) {
                const TituloAbertoFornecedor& r = t.titulos[i];
                valor(r.documento);
                valor(r.serie);
                // Padding on the left lines the numbers up in fixed-width print: 1234 becomes five
                // spaces and the four digits. rightJustified does not cut a longer text, which
                // would push the rest of the line to the right.
                valor(QString::number(r.numero).rightJustified(9));
                valor(r.parcela > 0 ? QString::number(r.parcela).rightJustified(4) : QString());
                valor(data_lista(r.emissao));
                valor(data_lista(r.vencimento));
                valor(valor_texto_lista(r.valor).rightJustified(13));
                valor(r.referencia);
                valor(r.valor_pago ? valor_texto_lista(*r.valor_pago).rightJustified(13) : QString());
                valor(valor_texto_lista(r.saldo).rightJustified(13));
                soma_valor += r.valor;
                soma_pago += r.valor_pago.value_or(0);
                soma_saldo += r.saldo;
            }
            // One width per sum, in the order value, paid and balance; the balance field is 10
            // wide where the other two are 13.
            const int larguras[] = {13, 13, 10};
            const double somas[] = {soma_valor, soma_pago, soma_saldo};
            for (int k = 0; k < 3; ++k) {
                // Pages before the last print XXXXXX in place of a sum, padded to the same width
                // so the line keeps its shape.
                valor((ultima ? moeda_lista(arredonda_valor(somas[k])) : QStringLiteral("XXXXXX")).rightJustified(larguras[k]));
            }
        });
}

}  // namespace zx::pagar
