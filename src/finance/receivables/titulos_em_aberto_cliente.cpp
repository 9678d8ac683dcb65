// The customer's open titles with their interest to date: read once, then laid out on the report
// engine or filled into the text-mode template.

#include "finance/receivables/umov_contas_receber_opcao_impressao.h"

#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/juros_titulo.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/ui/formato.h"

#include <QStringList>

namespace zx::receber {

namespace titulos_aberto {

// Rows and rate use this format in both layouts. colunas_lista_titulos spells out the same pattern
// for its totals, so a change here has to be made there too.
QString moeda(double v) {
    return ui::formataNumero(v, QStringLiteral(",0.00"));
}

QString data(const QDate& d) {
    return ui::formataData(d);
}

// Used by the graphic summary alone; the text-mode page composes its own unaccented wording, so a
// change of text concerns both places.
QString linha_taxa(double taxa, const QDate& d) {
    return QStringLiteral("Taxa de Juros de  ") + moeda(taxa) + QStringLiteral(" %  ao Mês, Calculado até  ") + data(d);
}

}  // namespace titulos_aberto

// Gathers everything both layouts print, so neither goes back to the database. `hoje` is both the
// date interest is calculated to and the date shown beside the rate. Totals are added up in the
// same pass as the rows.
TitulosEmAberto le_titulos_em_aberto(int empresa, int cliente, const QDate& hoje, double taxa, int carencia) {
    using namespace titulos_aberto;
    TitulosEmAberto t;
    t.taxa = taxa;
    t.data = hoje;
    t.empresa = le_empresa_titulos();

    // One row comes back per open title, with its payments summed. The LEFT JOIN keeps titles that
    // have no payment yet, and the payment join repeats the whole title key so that sums do not
    // mix titles. Each plain column selected must also stand in GROUP BY, so a new one goes in
    // both lists. Titles with a CONVENIO or with no balance left are excluded.
    db::Statement st(dm->Firebird, R"sql(SELECT R.CAIXA, R.DOCUMENTO, R.NUMERO, R.SERIE, R.PARCELA, R.EMISSAO, R.VENCIMENTO,
  R.VALOR, R.SALDO, R.ULTIMA_DATA_PAGAMENTO, R.NUMERO_DOCUMENTO,
  CL.NOME CL_NOME, CL.ENDERECO CL_ENDERECO, CL.NUMERO CL_NUMERO_ENDERECO, CL.BAIRRO CL_BAIRRO, CL.CEP CL_CEP,
  CI.NOME CI_NOME, CI.ESTADO CI_ESTADO, CL.CNPJ_CPF CL_CNPJ_CPF, CL.IE_RG CL_IE_RG, CL.FONE_01 CL_FONE_01,
  CL.FAX CL_FAX, CL.EMAIL CL_EMAIL, SUM(I.VALOR_PAGO) I_VALOR_PAGO
FROM MOV_CONTAS_RECEBER R
LEFT JOIN MOV_IT_CONTAS_RECEBER I ON I.EMPRESA = R.EMPRESA AND I.CAIXA = R.CAIXA AND I.DOCUMENTO = R.DOCUMENTO
  AND I.CLIENTE = R.CLIENTE AND I.NUMERO = R.NUMERO AND I.SERIE = R.SERIE AND I.PARCELA = R.PARCELA
LEFT JOIN CAD_PESSOA CL ON CL.CADASTRO = R.CLIENTE
LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = CL.CIDADE
WHERE R.EMPRESA = :EMPRESA AND R.CLIENTE = :CLIENTE AND R.CONVENIO IS NULL AND R.SALDO > 0
GROUP BY R.VENCIMENTO, R.CAIXA, R.DOCUMENTO, R.CLIENTE, R.NUMERO, R.SERIE, R.PARCELA, R.EMISSAO, R.VALOR, R.SALDO,
  R.ULTIMA_DATA_PAGAMENTO, R.NUMERO_DOCUMENTO, CL.NOME, CL.ENDERECO, CL.NUMERO, CL.BAIRRO, CL.CEP, CI.NOME,
  CI.ESTADO, CL.CNPJ_CPF, CL.IE_RG, CL.FONE_01, CL.FAX, CL.EMAIL
ORDER BY R.VENCIMENTO, R.CAIXA, R.DOCUMENTO, R.CLIENTE, R.NUMERO, R.SERIE, R.PARCELA)sql");
    st.param("EMPRESA") = empresa;
    st.param("CLIENTE") = cliente;
    st.execute();
    bool primeiro = true;
    while (st.next()) {
        const auto campo = [&](const char* nome) { return st.fieldByName(nome).asString().trimmed(); };
        // The customer's columns repeat on each row, so the first is enough. If no title is open
        // this never runs and t.cliente keeps its initial values, without even the code.
        if (primeiro) {
            primeiro = false;
            ClienteTitulos& c = t.cliente;
            c.codigo = cliente;
            c.nome = campo("CL_NOME");
            c.endereco = campo("CL_ENDERECO");
            c.numero_endereco = campo("CL_NUMERO_ENDERECO");
            c.bairro = campo("CL_BAIRRO");
            c.cep = campo("CL_CEP");
            c.cidade = campo("CI_NOME");
            c.estado = campo("CI_ESTADO");
            c.cnpj_cpf = campo("CL_CNPJ_CPF");
            c.ie_rg = campo("CL_IE_RG");
            c.fone = campo("CL_FONE_01");
            c.fax = campo("CL_FAX");
            c.email = campo("CL_EMAIL");
        }
        TituloEmAberto r;
        r.documento = campo("DOCUMENTO");
        r.serie = campo("SERIE");
        r.numero_documento = st.fieldByName("NUMERO_DOCUMENTO").asInteger();
        r.parcela = st.fieldByName("PARCELA").asInteger();
        r.emissao = st.fieldByName("EMISSAO").asDate();
        r.vencimento = st.fieldByName("VENCIMENTO").asDate();
        r.ultima_data_pagamento = st.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate();
        r.valor = st.fieldByName("VALOR").asDouble();
        r.valor_pago = arredonda_valor(st.fieldByName("I_VALOR_PAGO").asDouble());
        r.saldo = st.fieldByName("SALDO").asDouble();
        // Interest is worked out on the remaining balance, not on the title's original value, and
        // the last payment date is passed along with the due date.
        const JurosTitulo j =
            calcula_juros_titulo(r.saldo, r.vencimento, r.ultima_data_pagamento, hoje, taxa, carencia);
        r.dias_atrazo = j.dias_atrazo;
        r.juros_atual = j.juros_atual;
        // The daily figure is derived back from the total: 10.00 of interest over 4 days gives
        // 2.50. Testing the days first avoids dividing by zero, and a title without interest shows
        // 0.
        r.juros_dia = r.juros_atual > 0 && r.dias_atrazo > 0 ? arredonda_valor(r.juros_atual / r.dias_atrazo) : 0;
        t.total_valor += r.valor;
        t.total_pago += r.valor_pago;
        t.total_juros += r.juros_atual;
        // Rounded per title exactly as both layouts round the row's current balance, so the
        // printed column adds up to its total.
        t.total_saldo += arredonda_valor(r.saldo + r.juros_atual);
        t.titulos.push_back(std::move(r));
    }
    // Adding many doubles leaves tiny residues; rounding once more after the loop removes them
    // before the totals are printed.
    for (double* v : {&t.total_valor, &t.total_pago, &t.total_juros, &t.total_saldo}) {
        *v = arredonda_valor(*v);
    }
    return t;
}

// ---- graphic list

namespace titulos_aberto {

using report::Align;
using report::BandKind;
using report::Element;

// The order of these 13 fields is shared with kColunas, with the values appended in
// monta_relatorio_titulos_em_aberto and with the column numbers of its totals. Inserting a field
// in the middle means changing all four together.
const QStringList kCamposLinha = {QStringLiteral("DOC"),        QStringLiteral("SERIE"),
                                  QStringLiteral("NUMERO"),     QStringLiteral("PARCELA"),
                                  QStringLiteral("EMISSAO"),    QStringLiteral("VENCIMENTO"),
                                  QStringLiteral("VALOR"),      QStringLiteral("VALOR_PAGO"),
                                  QStringLiteral("DIAS"),       QStringLiteral("JUROS_DIA"),
                                  QStringLiteral("JUROS_ATUAL"), QStringLiteral("SALDO_ATUAL"),
                                  QStringLiteral("DATA_PAGTO")};

// The widths add up to 694, and the columns are placed side by side without any scaling to the
// page, letter or A4.
const ColunaListaTitulos kColunas[] = {
    {"Doc.", 28, Align::Left},          {"Série", 32, Align::Left},       {"Número", 56, Align::Right},
    {"Parc.", 32, Align::Right},        {"Emissão", 60, Align::Center},   {"Vencimento", 62, Align::Center},
    {"Valor", 64, Align::Right},        {"Valor Pago", 64, Align::Right}, {"Dias Atrazo", 52, Align::Right},
    {"Juros p/ Dia", 58, Align::Right}, {"Juros Atual", 58, Align::Right}, {"Saldo Atual", 66, Align::Right},
    {"Data Pagto", 62, Align::Center}};

}  // namespace titulos_aberto

namespace titulos_aberto {
struct RelatorioTitulosEmAberto {
    report::MemoryRowSource linhas{kCamposLinha};
};
}  // namespace titulos_aberto

std::unique_ptr<report::Report> monta_relatorio_titulos_em_aberto(const TitulosEmAberto& t, bool carta) {
    using namespace titulos_aberto;
    auto fonte_linhas = std::make_shared<RelatorioTitulosEmAberto>();
    for (const TituloEmAberto& r : t.titulos) {
        // Values go in by position, in the order of kCamposLinha. Days late are left blank below
        // 1, while interest of zero is still printed as an amount.
        fonte_linhas->linhas.append({r.documento, r.serie, QString::number(r.numero_documento), QString::number(r.parcela),
                                     data(r.emissao), data(r.vencimento), moeda(r.valor), moeda(r.valor_pago),
                                     r.dias_atrazo >= 1 ? QString::number(r.dias_atrazo) : QString(),
                                     moeda(r.juros_dia), moeda(r.juros_atual), moeda(arredonda_valor(r.saldo + r.juros_atual)),
                                     data(r.ultima_data_pagamento)});
    }
    auto rel = std::make_unique<report::Report>();
    rel->title = QStringLiteral("Títulos em Aberto");
    rel->page = carta ? report::PageSetup::letter() : report::PageSetup::a4();
    // This points inside the object that fonte_linhas shares, so replacing beforePrint later would
    // drop its last owner and leave the source dangling.
    rel->source = &fonte_linhas->linhas;
    // The rows live as long as the report: its start-of-run handler holds them.
    rel->beforePrint = [fonte_linhas](report::Context&) {};
    const double w = rel->page.contentWidthPx();

    const EmpresaTitulos& e = t.empresa;
    // 236 is only a starting height; the real one is set from y once the heading is laid out.
    report::Band& cab = rel->addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 236);
    double y = 0;
    // Captures y by reference, so each call places its text and moves 14 down for the next; the
    // order of the calls is the order on the page.
    const auto linha = [&](const QString& nome, const QString& texto, double tamanho = 8, bool negrito = false,
                           Align a = Align::Left) {
        cab.add(Element::label(nome, {0, y, w, 14}, texto, fonte_lista(tamanho, negrito), a));
        y += 14;
    };
    linha(QStringLiteral("empresa_nome"), e.nome, 10, true);
    linha(QStringLiteral("empresa_endereco"),
          e.endereco + QStringLiteral(", ") + e.numero + QStringLiteral(" - ") + e.bairro);
    linha(QStringLiteral("empresa_cidade"), cep_cidade_estado(e.cep, e.cidade, e.estado));
    linha(QStringLiteral("empresa_cnpj"),
          QStringLiteral("CNPJ: ") + e.cnpj_cpf + QStringLiteral("   Inscrição Estadual: ") + e.ie);
    linha(QStringLiteral("empresa_fone"), QStringLiteral("Fone / Fax: ") + fone_fax(e.fone, e.fax) +
                                              QStringLiteral("   E-mail: ") + e.email);
    y += 4;
    cab.add(Element::line(QStringLiteral("linha_titulo"), {0, y}, {w, y}));
    y += 4;
    // Courier keeps the heading's spaced letters as wide as they are written.
    report::Font titulo = fonte_lista(12, true);
    titulo.family = QStringLiteral("Courier New");
    cab.add(Element::label(QStringLiteral("titulo"), {0, y, w, 20},
                           QStringLiteral("T Í T U L O S          E M          A B E R T O"), titulo, Align::Center));
    y += 24;
    cab.add(Element::line(QStringLiteral("linha_cliente"), {0, y}, {w, y}));
    y += 4;
    const ClienteTitulos& c = t.cliente;
    linha(QStringLiteral("cliente_nome"),
          QStringLiteral("Cliente: ") + QString::number(c.codigo) + QStringLiteral(" - ") + c.nome, 9, true);
    linha(QStringLiteral("cliente_endereco"), QStringLiteral("Endereço: ") + c.endereco + QStringLiteral(", ") +
                                                  c.numero_endereco + QStringLiteral("   Bairro: ") + c.bairro);
    linha(QStringLiteral("cliente_cidade"), QStringLiteral("CEP: ") + c.cep + QStringLiteral("   Cidade: ") + c.cidade +
                                                QStringLiteral("   Estado: ") + c.estado);
    linha(QStringLiteral("cliente_cnpj"),
          QStringLiteral("CNPJ/CPF: ") + c.cnpj_cpf + QStringLiteral("   IE/RG: ") + c.ie_rg);
    linha(QStringLiteral("cliente_fone"), QStringLiteral("Fone: ") + c.fone + QStringLiteral("   Fax: ") + c.fax +
                                              QStringLiteral("   E-mail: ") + c.email);
    // Five lines of 14, the title block and five more lines bring y to 176, so the band ends up
    // 180 high. A line added above is accounted for by itself.
    cab.height = y + 4;

    // The numbers are indexes into kCamposLinha: 6 is VALOR, 7 VALOR_PAGO, 10 JUROS_ATUAL and 11
    // SALDO_ATUAL. VALOR's total, for example, lands at x 270, the sum of the six widths before
    // it.
    report::Band& resumo = colunas_lista_titulos(
        *rel, kCamposLinha, kColunas, {{6, t.total_valor}, {7, t.total_pago}, {10, t.total_juros}, {11, t.total_saldo}}, 40);
    // At 22 it clears the totals row, which runs from 4 to 18, and its 14 of height ends at 36,
    // inside the band's 40.
    resumo.add(Element::label(QStringLiteral("taxa"), {0, 22, w, 14}, linha_taxa(t.taxa, t.data), fonte_lista(8)));
    return rel;
}

// ---- text mode

namespace titulos_aberto {
// A full page takes 17 heading values and 42 rows of 13, or 563 positions, so its totals begin at
// 564. On a last page of 16 rows they begin at 226.
constexpr std::size_t kLinhasPagina = 42;
}  // namespace titulos_aberto

void imprime_titulos_em_aberto_dos(const TitulosEmAberto& t, const QString& modelo, const QString& saida) {
    using namespace titulos_aberto;
    imprime_paginas_titulos_dos(
        modelo, saida, t.titulos.size(), kLinhasPagina,
        [&t](const ValorModeloDos& valor, std::size_t inicio, std::size_t fim, bool ultima) {
            valores_cabecalho_titulos_dos(valor, t.empresa, t.cliente);
            for (std::size_t i = inicio; i < fim; ++i) {
                const TituloEmAberto& r = t.titulos[i];
                valor(r.documento);
                valor(r.serie);
                valor(QString::number(r.numero_documento).rightJustified(9));
                valor(QString::number(r.parcela).rightJustified(4));
                valor(data(r.emissao));
                valor(data(r.vencimento));
                valor(moeda(r.valor).rightJustified(13));
                // The last payment date comes before the amount paid here, whereas the graphic
                // list has it as the last column; the two orders are independent.
                valor(data(r.ultima_data_pagamento));
                valor(moeda(r.valor_pago).rightJustified(13));
                // The empty string must still be passed when there is no delay, since skipping the
                // call would move the later values one position back.
                valor(r.dias_atrazo > 0 ? QString::number(r.dias_atrazo).rightJustified(5) : QString());
                valor(moeda(r.juros_dia).rightJustified(10));
                valor(moeda(r.juros_atual).rightJustified(13));
                valor(moeda(arredonda_valor(r.saldo + r.juros_atual)).rightJustified(13));
            }
            if (ultima) {
                valor(moeda(t.total_valor).rightJustified(13));
                valor(moeda(t.total_pago).rightJustified(13));
                valor(moeda(t.total_juros).rightJustified(13));
                valor(moeda(t.total_saldo).rightJustified(11));
                valor(QStringLiteral("Taxa de Juros de ") + moeda(t.taxa) + QStringLiteral(" ao Mes, Calculado ate ") +
                      data(t.data));
            } else {
                // Earlier pages fill the four total positions with placeholders of the same widths
                // as the real amounts, and the rate sentence is given on the last page alone.
                for (int largura : {13, 13, 13, 11}) {
                    valor(QStringLiteral("XXXXXX").rightJustified(largura));
                }
            }
        });
}

}  // namespace zx::receber
