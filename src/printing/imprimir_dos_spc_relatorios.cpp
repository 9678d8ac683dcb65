// The banded credit-bureau letters: the registration ("qr_envia_titulo_spc_cliente") and the
// withdrawal ("qr_retira_titulo_spc_cliente"), A4, one letter per customer code on pages of its
// own, closed by the obligation notice.

#include "printing/imprimir_dos_spc.h"

#include "common/formatacao.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "forms/relatorio.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"

#include <QStringList>

#include <array>
#include <memory>
#include <utility>

namespace zx::printing::spc {
namespace relatorio_spc {

using namespace report;

const Font kCabecalho{QStringLiteral("Arial"), 12, true};
const Font kRotulo{QStringLiteral("Arial"), 8};
const Font kValor{QStringLiteral("Arial"), 8, true};
const Font kLinha{QStringLiteral("Arial"), 7};

const QString kAviso = QStringLiteral(
    "É OBRIGACAO DO ASSOCIADO \"COMUNICAR\" AO CLIENTE QUE O MESMO ESTA SENDO \"REGISTRADO\"");

// The place in this array is the liquidation code minus 12: place 0 is code 12 and place 5 is code
// 17. indice_codigo_liquidacao answers with the same 0 to 5, so reordering these lines would put
// the X of the withdrawal letter beside the wrong text.
const std::array<QString, 6> kLinhasCodigo = {
    QStringLiteral("Liquidou Justificando o Atraso"),
    QStringLiteral("Liquidou sem Justificar o Atraso"),
    QStringLiteral("Liquidou Atraves do Advogado ou em Juizo"),
    QStringLiteral("Liquidou por Retirada de Mercadoria"),
    QStringLiteral("Liquidou por Fiador ou Terceiros"),
    QStringLiteral("Deixou em Dia o Atraso, Continua com Saldo a Pagar"),
};

// The names are matched by position with the values fonte appends: the first takes cliente, the
// last valor_retirada. A name added, removed or moved here needs the same change there, or the
// fields after it show another column's value. The bands, the group and the totals look columns up
// by these names.
const QStringList kCampos = {QStringLiteral("R_CLIENTE"),
                             QStringLiteral("CL_NOME"),
                             QStringLiteral("CL_CLI_LOCAL_NASCIMENTO"),
                             QStringLiteral("CL_CLI_DATA_NASCIMENTO"),
                             QStringLiteral("CL_CLI_ESTADO_CIVIL"),
                             QStringLiteral("CL_CLI_NOME_CONJUGE"),
                             QStringLiteral("CL_CLI_DATA_NASCIMENTO_CONJUGE"),
                             QStringLiteral("CLENDERECO"),
                             QStringLiteral("CI_NOME"),
                             QStringLiteral("CL_CEP"),
                             QStringLiteral("CI_ESTADO"),
                             QStringLiteral("CL_EMAIL"),
                             QStringLiteral("CL_FONE_01"),
                             QStringLiteral("CL_CLI_LOCAL_TRABALHO"),
                             QStringLiteral("CL_CLI_PROFISSAO"),
                             QStringLiteral("CL_CLI_NOME_PAI"),
                             QStringLiteral("CL_CLI_NOME_MAE"),
                             QStringLiteral("CL_CNPJ_CPF"),
                             QStringLiteral("CL_IE_RG"),
                             QStringLiteral("R_NUMERO_DOCUMENTO"),
                             QStringLiteral("R_SERIE"),
                             QStringLiteral("R_PARCELA"),
                             QStringLiteral("R_EMISSAO"),
                             QStringLiteral("TOTAL_VENDA"),
                             QStringLiteral("R_VENCIMENTO"),
                             QStringLiteral("R_REFERENCIA"),
                             QStringLiteral("R_DATA_ENTRADA_SPC"),
                             QStringLiteral("R_DATA_SAIDA_SPC"),
                             QStringLiteral("R_VALOR"),
                             QStringLiteral("VALOR_RETIRADA")};

// Copies the titles into rows in the order received, without sorting. The report breaks its group
// when R_CLIENTE changes, so the caller must keep a customer's rows together: customers 7, 7, 9
// give two letters, while 7, 9, 7 would give three.
std::unique_ptr<MemoryRowSource> fonte(const std::vector<LinhaSpc>& linhas) {
    auto f = std::make_unique<MemoryRowSource>(kCampos);
    for (const LinhaSpc& l : linhas) {
        f->append({l.cliente,
                   l.nome,
                   l.local_nascimento,
                   l.data_nascimento,
                   l.estado_civil,
                   l.conjuge,
                   l.data_nascimento_conjuge,
                   l.endereco,
                   l.cidade,
                   l.cep,
                   l.estado,
                   l.email,
                   l.fone,
                   l.local_trabalho,
                   l.profissao,
                   l.pai,
                   l.mae,
                   l.cnpj_cpf,
                   l.ie_rg,
                   l.numero_documento,
                   l.serie,
                   l.parcela,
                   l.emissao,
                   l.total_venda,
                   l.vencimento,
                   l.referencia,
                   l.entrada_spc,
                   l.saida_spc,
                   l.valor,
                   l.valor_retirada});
    }
    return f;
}

// "<city>, 5 de Março de 2024": today, the month with its accents.
QString data_local() {
    // Read once, so that day, month and year belong to the same date even if midnight passes in
    // between.
    const QDate hoje = relogio().date();
    return valor_empresa("NOME_CIDADE") + QStringLiteral(", ") + QString::number(hoje.day()) +
           QStringLiteral(" de ") + busca_nome_mes(hoje.month()) + QStringLiteral(" de ") +
           QString::number(hoje.year());
}

// A caption and the field after it, on one line of the customer's block.
struct Par {
    QString rotulo;
    const char* campo;
    double x;
    double largura_rotulo;
    // The width of caption and value together: 450 with a caption of 110 leaves 340 for the value.
    // A 0 is only a marker, which carta_por_cliente replaces before the block is laid out.
    double largura;
};

// Lays the lines out from `topo` down, 15 pixels each, and returns the y just below the last one,
// where the next part of the band can start. From 4, the twelve lines of the registration letter
// (the name and eleven more) end at 4 + 12 * 15 = 184. The band's height is not touched here, so
// it must already be enough.
double bloco(Band& b, double topo, const std::vector<std::vector<Par>>& linhas) {
    constexpr double kAltura = 15;
    int i = 0;
    for (const auto& linha : linhas) {
        const double y = topo + i * kAltura;
        for (const Par& p : linha) {
            const QString campo = QString::fromLatin1(p.campo);
            b.add(Element::label(QStringLiteral("lbl") + campo, {p.x, y, p.largura_rotulo, kAltura},
                                 p.rotulo, kRotulo));
            b.add(Element::dataField(
                campo.toLower(), {p.x + p.largura_rotulo, y, p.largura - p.largura_rotulo, kAltura},
                campo, kValor));
        }
        ++i;
    }
    return topo + i * kAltura;
}

// One column of the titles' table. `largura` is the step to the next column, of which 4 pixels
// stay empty as a gap; `mascara` stays empty for the columns that come as text.
struct Coluna {
    QString titulo;
    const char* campo;
    double largura;
    Align alinhamento = Align::Left;
    QString mascara{};
};

// Fills both bands in one pass, so a caption and its field share x, width and alignment. x grows
// by each full width: the registration columns of 60, 40 and 35 start at 0, 60 and 100, and the
// fourth at 135. After the loop x is the width of the whole table, which gives the rule its
// length.
void colunas(Band& cabecalho, double topo, Band& detalhe, const std::vector<Coluna>& cs) {
    double x = 0;
    for (const Coluna& c : cs) {
        const QString campo = QString::fromLatin1(c.campo);
        cabecalho.add(Element::label(QStringLiteral("tit") + campo, {x, topo, c.largura - 4, 14},
                                     c.titulo, kRotulo, c.alinhamento));
        detalhe.add(Element::dataField(campo.toLower(), {x, 1, c.largura - 4, 12}, campo, kLinha,
                                       c.alinhamento, c.mascara));
        x += c.largura;
    }
    cabecalho.add(Element::line(QStringLiteral("regua"), {0, topo + 15}, {x, topo + 15}));
}

// Measures by r.page, so the page has to be set before this is called. Below the title the
// company's name gets 70% of the width, the caption "Codigo.:" the next 60 pixels and the code the
// rest. Both company values are read while the report is being built.
void cabecalho_pagina(Report& r) {
    const double w = r.page.contentWidthPx();
    Band& b = r.addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 58);
    b.add(Element::label(
        QStringLiteral("lbltitulo"), {0, 0, w, 22},
        QStringLiteral(
            "Servico Central de Protecao ao Credito - SCPC                      REGISTRO"),
        kCabecalho, Align::Center));
    b.add(Element::label(QStringLiteral("lblempresa"), {0, 28, w * 0.7, 16}, valor_empresa("NOME"),
                         kValor));
    b.add(Element::label(QStringLiteral("lblcodigo"), {w * 0.7, 28, 60, 16},
                         QStringLiteral("Codigo.:"), kRotulo));
    b.add(Element::label(QStringLiteral("lblcodigo_spc"), {w * 0.7 + 60, 28, w * 0.3 - 60, 16},
                         valor_empresa("CODIGO_SPC"), kValor));
    b.add(Element::line(QStringLiteral("regua"), {0, 50}, {w, 50}));
}

void aviso(Report& r, Group& g) {
    const double w = r.page.contentWidthPx();
    Band& b = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_cliente"), 30, &g);
    b.add(
        Element::label(QStringLiteral("lblaviso"), {0, 10, w, 16}, kAviso, kValor, Align::Center));
}

// An A4 letter per customer code, as both letters lay it out.
struct Carta {
    // Owns the report; g, topo and detalhe point to parts of it. They stay valid when this pointer
    // is moved out, since the Report itself stays where it is, but not once it is destroyed.
    std::unique_ptr<Report> r;
    double w = 0;
    Group* g = nullptr;
    Band* topo = nullptr;
    Band* detalhe = nullptr;
    // Where the block of the customer's data ends on the group's header.
    double fim = 0;
};

// The page header, the customer's group on pages of its own, its header band "cliente",
// `altura` tall, with the customer's name and then `dados` (a width of 0 runs to the right
// margin), and the detail band "titulo" for the customer's titles.
Carta carta_por_cliente(const QString& nome, RowSource* linhas, double altura,
                        std::vector<std::vector<Par>> dados) {
    Carta c;
    c.r = std::make_unique<Report>();
    c.r->title = nome;
    c.r->page = PageSetup::a4();
    // A plain pointer: the report does not own the rows, so the caller must keep them alive until
    // printing is over.
    c.r->source = linhas;
    cabecalho_pagina(*c.r);
    c.w = c.r->page.contentWidthPx();
    c.g = &c.r->addGroup(QStringLiteral("cliente"), QStringLiteral("R_CLIENTE"));
    c.g->newPageOnBreak = true;
    c.topo = &c.r->addBand(BandKind::GroupHeader, QStringLiteral("cliente"), altura, c.g);
    dados.insert(dados.begin(), std::vector<Par>{{QStringLiteral("Cliente...................:"),
                                                  "CL_NOME", 0, 110, 0}});
    for (auto& linha : dados) {
        for (Par& p : linha) {
            // Done before bloco, which subtracts the caption's width: a 0 left in place would give
            // the value a negative width. For "Mãe.......:" at x 60 the pair becomes w - 60 wide.
            if (p.largura == 0) {
                p.largura = c.w - p.x;
            }
        }
    }
    c.fim = bloco(*c.topo, 4, dados);
    c.detalhe = &c.r->addBand(BandKind::Detail, QStringLiteral("titulo"), 14);
    return c;
}

// The customer's footer band `nome`, opened by a rule across the page.
Band& rodape_cliente(Carta& c, const QString& nome, double altura) {
    Band& b = c.r->addBand(BandKind::GroupFooter, nome, altura, c.g);
    b.add(Element::line(QStringLiteral("regua"), {0, 2}, {c.w, 2}));
    return b;
}

// Builds the registration letter. The header's 230 pixels hold the twelve data lines from 4 to
// 184, the column captions from 196 to 210 and the rule at 211. One more data line of 15 still
// fits in the 19 left; a second needs a taller band.
std::unique_ptr<Report> relatorio_envio(RowSource* linhas) {
    Carta c = carta_por_cliente(
        QStringLiteral("qr_envia_titulo_spc_cliente"), linhas, 230,
        {{{QStringLiteral("Nascimento.........:"), "CL_CLI_LOCAL_NASCIMENTO", 0, 110, 450},
          {QStringLiteral("Em.....:"), "CL_CLI_DATA_NASCIMENTO", 460, 50, 200}},
         {{QStringLiteral("Est.Civil.................:"), "CL_CLI_ESTADO_CIVIL", 0, 110, 0}},
         {{QStringLiteral("Conjuge................:"), "CL_CLI_NOME_CONJUGE", 0, 110, 450},
          {QStringLiteral("Nasc.:"), "CL_CLI_DATA_NASCIMENTO_CONJUGE", 460, 50, 200}},
         {{QStringLiteral("Endereço.............:"), "CLENDERECO", 0, 110, 0}},
         {{QStringLiteral("Cidade..................:"), "CI_NOME", 0, 110, 380},
          {QStringLiteral("CEP..:"), "CL_CEP", 390, 40, 150},
          {QStringLiteral("UF.:"), "CI_ESTADO", 560, 30, 100}},
         {{QStringLiteral("E-Mail....................:"), "CL_EMAIL", 0, 110, 450},
          {QStringLiteral("Fone.:"), "CL_FONE_01", 460, 50, 200}},
         {{QStringLiteral("Empresa Trab....:"), "CL_CLI_LOCAL_TRABALHO", 0, 110, 0}},
         {{QStringLiteral("Profissão/Cargo.:"), "CL_CLI_PROFISSAO", 0, 110, 0}},
         {{QStringLiteral("Filiação - Pai.......:"), "CL_CLI_NOME_PAI", 0, 110, 0}},
         {{QStringLiteral("Mãe.......:"), "CL_CLI_NOME_MAE", 60, 50, 0}},
         {{QStringLiteral("Documentação..:  CPF.:"), "CL_CNPJ_CPF", 0, 110, 350},
          {QStringLiteral("RG.:"), "CL_IE_RG", 360, 30, 250}}});
    Report* r = c.r.get();
    const double w = c.w;
    Group& g = *c.g;
    colunas(
        *c.topo, c.fim + 12, *c.detalhe,
        {{QStringLiteral("Número"), "R_NUMERO_DOCUMENTO", 60},
         {QStringLiteral("Série"), "R_SERIE", 40},
         {QStringLiteral("Parc."), "R_PARCELA", 35},
         {QStringLiteral("Emissão"), "R_EMISSAO", 65},
         {QStringLiteral("Total Compra"), "TOTAL_VENDA", 75, Align::Right, QStringLiteral(",0.00")},
         {QStringLiteral("Vencimento"), "R_VENCIMENTO", 65},
         {QStringLiteral("Referência"), "R_REFERENCIA", 170},
         {QStringLiteral("Entrada SPC"), "R_DATA_ENTRADA_SPC", 65},
         {QStringLiteral("Saída SPC"), "R_DATA_SAIDA_SPC", 65},
         {QStringLiteral("Valor"), "R_VALOR", 70, Align::Right, QStringLiteral(",0.00")}});

    r->addTotal(QStringLiteral("total_cliente"), QStringLiteral("R_VALOR"), &g);
    Band& soma = rodape_cliente(c, QStringLiteral("total"), 60);
    soma.add(Element::label(QStringLiteral("lbltotal"), {w - 180, 6, 50, 14},
                            QStringLiteral("Total.:"), kValor));
    soma.add(Element::totalField(QStringLiteral("total_cliente"), {w - 130, 6, 130, 14},
                                 QStringLiteral("total_cliente"), QStringLiteral(",0.00"), kValor));
    soma.add(Element::label(QStringLiteral("lbldata"), {0, 36, w, 14}, QString(), kRotulo));
    // The label was added empty and gets its text as the band prints, so the letter carries the
    // date of printing and not that of building the report.
    soma.beforePrint = [](Band& b, Context&) {
        b.element(QStringLiteral("lbldata")).text = data_local();
    };
    aviso(*r, g);
    // c.r is a member of a local, which a return does not move by itself, and a unique_ptr can't
    // be copied, so the std::move is needed.
    return std::move(c.r);
}

// Builds the withdrawal letter, whose footer lists the six codes with the one from `codigo`
// marked. The customer's block has five lines and ends at 4 + 5 * 15 = 79, so the column captions
// start at 89 and their rule lies at 104, inside the header's 120.
std::unique_ptr<Report> relatorio_retirada(RowSource* linhas, const QString& codigo) {
    Carta c = carta_por_cliente(
        QStringLiteral("qr_retira_titulo_spc_cliente"), linhas, 120,
        {{{QStringLiteral("CPF........................:"), "CL_CNPJ_CPF", 0, 110, 450},
          {QStringLiteral("Nasc.:"), "CL_CLI_DATA_NASCIMENTO", 460, 50, 200}},
         {{QStringLiteral("Est.Civil.................:"), "CL_CLI_ESTADO_CIVIL", 0, 110, 350},
          {QStringLiteral("Profissão/Cargo.:"), "CL_CLI_PROFISSAO", 360, 90, 0}},
         {{QStringLiteral("Endereço.............:"), "CLENDERECO", 0, 110, 0}},
         {{QStringLiteral("Conjuge................:"), "CL_CLI_NOME_CONJUGE", 0, 110, 450},
          {QStringLiteral("Nasc.:"), "CL_CLI_DATA_NASCIMENTO_CONJUGE", 460, 50, 200}}});
    Report* r = c.r.get();
    const double w = c.w;
    Group& g = *c.g;
    Band& topo = *c.topo;
    Band& detalhe = *c.detalhe;
    const double fim = c.fim;
    colunas(topo, fim + 10, detalhe,
            {{QStringLiteral("Número"), "R_NUMERO_DOCUMENTO", 70},
             {QStringLiteral("Série"), "R_SERIE", 45},
             {QStringLiteral("Parc."), "R_PARCELA", 40},
             {QStringLiteral("Emissão"), "R_EMISSAO", 70},
             {QStringLiteral("Vencimento"), "R_VENCIMENTO", 70},
             {QStringLiteral("Referência"), "R_REFERENCIA", 190},
             {QStringLiteral("Entrada SPC"), "R_DATA_ENTRADA_SPC", 75},
             {QStringLiteral("Saída SPC"), "R_DATA_SAIDA_SPC", 75}});
    // The amount is a label and not a data field, so that valor_ou_nada can leave it blank. Its x
    // of 635 is the sum of the eight widths above (70 + 45 + 40 + 70 + 70 + 190 + 75 + 75); when
    // one of them changes, the field and its caption must both follow.
    detalhe.add(Element::label(QStringLiteral("lblvalor_titulo"), {635, 1, 71, 12}, QString(),
                               kLinha, Align::Right));
    topo.add(Element::label(QStringLiteral("titvalor"), {635, fim + 10, 71, 14},
                            QStringLiteral("Valor"), kRotulo, Align::Right));
    // A value of 0 or less shows nothing, in the line and in the customer's total.
    const auto valor_ou_nada = [](double v) { return v > 0 ? formata_numero(v, 2) : QString(); };
    // Sets the text for every row, the blank ones too: one label serves all the titles and would
    // otherwise keep the amount of the row before.
    detalhe.beforePrint = [valor_ou_nada](Band& b, Context& ctx) {
        b.element(QStringLiteral("lblvalor_titulo")).text =
            valor_ou_nada(ctx.value(QStringLiteral("VALOR_RETIRADA")).toDouble());
    };
    // The total starts again with each customer.
    r->addTotal(QStringLiteral("total_cliente"), QStringLiteral("VALOR_RETIRADA"), &g);

    Band& soma = rodape_cliente(c, QStringLiteral("codigos"), 190);
    soma.add(
        Element::label(QStringLiteral("lbldata_retira_spc"), {0, 8, w, 14}, QString(), kRotulo));
    soma.add(Element::label(QStringLiteral("lblcodigos"), {0, 28, w, 14},
                            QStringLiteral("Códigos para Liquidação de Débitos - (recuperação)"),
                            kValor));
    // Worked out once, so every customer in the print gets the same mark. A text that matches no
    // code gives 5, which marks code 17, so the list does not print without an X.
    const int marcado = indice_codigo_liquidacao(codigo);
    for (int i = 0; i < 6; ++i) {
        // With code 13 chosen, marcado is 1 and the second line reads "13 (X) Liquidou sem
        // Justificar o Atraso", while the other five have empty brackets.
        const QString linha = QString::number(12 + i) +
                              (i == marcado ? QStringLiteral(" (X) ") : QStringLiteral(" (  ) ")) +
                              kLinhasCodigo[static_cast<std::size_t>(i)];
        soma.add(Element::label(QStringLiteral("lblcodigo_") + QString::number(12 + i),
                                {10, 46.0 + i * 15, w - 10, 14}, linha, kRotulo));
    }
    soma.add(Element::label(QStringLiteral("lblatraso"), {0, 140, 200, 14},
                            QStringLiteral("Atraso desde:"), kRotulo));
    soma.add(Element::label(QStringLiteral("lblvalor"), {0, 158, 90, 14},
                            QStringLiteral("No valor de R$"), kRotulo));
    soma.add(Element::label(QStringLiteral("lblvalor_total_titulos"), {90, 158, 120, 14}, QString(),
                            kValor));
    soma.add(Element::label(QStringLiteral("lblcarimbo"), {w - 220, 158, 220, 14},
                            QStringLiteral("Carimbo e Assinatura"), kRotulo, Align::Center));
    soma.add(Element::line(QStringLiteral("assinatura"), {w - 220, 154}, {w, 154}));
    // The total comes from the column and not from the printed labels, so a row shown blank still
    // counts: amounts of 50 and -10 print as 50 and nothing, with a total of 40.
    soma.beforePrint = [valor_ou_nada](Band& b, Context& ctx) {
        b.element(QStringLiteral("lbldata_retira_spc")).text = data_local();
        b.element(QStringLiteral("lblvalor_total_titulos")).text =
            valor_ou_nada(ctx.total(QStringLiteral("total_cliente")));
    };
    aviso(*r, g);
    return std::move(c.r);
}

}  // namespace relatorio_spc

void emite_relatorio_spc(CartaSpc carta, const std::vector<LinhaSpc>& linhas, const QString& codigo,
                         int destino, QWidget* pai) {
    using namespace relatorio_spc;
    // Declared before the report and so destroyed after it: the report reads these rows through a
    // plain pointer, and the job holds one to the report. Both live until emite_relatorio has
    // returned.
    const std::unique_ptr<MemoryRowSource> f = fonte(linhas);
    const std::unique_ptr<Report> r =
        carta == CartaSpc::Envio ? relatorio_envio(f.get()) : relatorio_retirada(f.get(), codigo);
    Job job;
    job.reports = {r.get()};
    job.clock = [] { return relogio(); };
    forms::emite_relatorio(std::move(job), destino,
                           carta == CartaSpc::Envio
                               ? QStringLiteral("Emissão dos Títulos Enviados ao SPC")
                               : QStringLiteral("Emissão dos Títulos Retirados ao SPC"),
                           pai);
}

}  // namespace zx::printing::spc
