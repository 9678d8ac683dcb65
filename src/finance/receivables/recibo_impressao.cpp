// The printed receipts: the customer's, two of them on one page, the supplier's, and either with
// the person's payments of the receipt's date listed under it.
#include "finance/receivables/umov_recibo.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/extenso.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/aciona_impressao_dos.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/report/number_format.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

namespace zx::receber {
namespace {

using report::Align;
using report::BandKind;
using report::Element;
using report::Font;

// Takes the customer's payments made on exactly one date. The left join keeps a payment even when
// its title is not found; the R_ columns are then null.
const char* const kPagamentosCliente = R"sql(SELECT I.CAIXA I_CAIXA, I.DOCUMENTO I_DOCUMENTO, I.SERIE I_SERIE, R.NUMERO_DOCUMENTO
       R_NUMERO_DOCUMENTO, I.PARCELA I_PARCELA, R.EMISSAO R_EMISSAO, R.VENCIMENTO
       R_VENCIMENTO, R.VALOR R_VALOR, R.REFERENCIA R_REFERENCIA, I.VALOR_PAGO
       I_VALOR_PAGO, R.SALDO R_SALDO, R.NUMERO R_NUMERO
  FROM MOV_IT_CONTAS_RECEBER I
  LEFT JOIN MOV_CONTAS_RECEBER R ON R.EMPRESA = I.EMPRESA AND R.CAIXA = I.CAIXA AND R.DOCUMENTO = I.DOCUMENTO
       AND R.CLIENTE = I.CLIENTE AND R.NUMERO = I.NUMERO AND R.SERIE = I.SERIE AND R.PARCELA = I.PARCELA
 WHERE I.EMPRESA = :EMPRESA AND I.CLIENTE = :PESSOA AND I.DATA_PAGAMENTO = :DATA
 ORDER BY R.VENCIMENTO, I.DOCUMENTO, I.SERIE, R.NUMERO_DOCUMENTO, I.PARCELA, I.SEQ)sql";

// The supplier's counterpart, with the same three parameter names, so that pagamentos_do_dia can
// fill either query with the same code. Here too a payment without its title stays in the list
// with null P_ columns.
const char* const kPagamentosFornecedor = R"sql(SELECT I.DOCUMENTO I_DOCUMENTO, I.SERIE I_SERIE, I.NUMERO I_NUMERO, I.PARCELA I_PARCELA,
       P.EMISSAO P_EMISSAO, P.VENCIMENTO P_VENCIMENTO, P.VALOR P_VALOR, P.REFERENCIA
       P_REFERENCIA, I.VALOR_PAGO I_VALOR_PAGO, P.SALDO P_SALDO
  FROM MOV_IT_CONTAS_PAGAR I
  LEFT JOIN MOV_CONTAS_PAGAR P ON P.EMPRESA = I.EMPRESA AND P.DOCUMENTO = I.DOCUMENTO AND P.FORNECEDOR = I.FORNECEDOR
       AND P.NUMERO = I.NUMERO AND P.SERIE = I.SERIE AND P.PARCELA = I.PARCELA
 WHERE I.EMPRESA = :EMPRESA AND I.FORNECEDOR = :PESSOA AND I.DATA_PAGAMENTO = :DATA
 ORDER BY P.VENCIMENTO, I.DOCUMENTO, I.SERIE, I.NUMERO, I.PARCELA, I.SEQ)sql";

// The printed columns of the list: heading, field, width in design pixels, amount or not.
struct ColunaTitulo {
    const char* titulo;
    // Names both the column in the row source and the field the detail band binds to, so the two
    // stay in step through this one text.
    const char* campo;
    double largura;
    // Chooses right alignment for heading and value, and the two-decimal format for the value.
    bool valor;
};
// The widths add up to 630. They are laid side by side without a check against the page, so
// widening one column pushes those after it to the right.
const ColunaTitulo kColunasCliente[] = {
    {"Doc.", "I_DOCUMENTO", 30, false},        {"Série", "I_SERIE", 30, false},
    {"Número", "R_NUMERO", 50, false},         {"N° Cupom", "R_NUMERO_DOCUMENTO", 50, false},
    {"Parc.", "I_PARCELA", 30, false},         {"Emissão", "R_EMISSAO", 60, false},
    {"Vencimento", "R_VENCIMENTO", 60, false}, {"Valor", "R_VALOR", 60, true},
    {"Referência", "R_REFERENCIA", 140, false}, {"Valor Pago", "I_VALOR_PAGO", 60, true},
    {"Saldo", "R_SALDO", 60, true}};
// These widths add up to 640; the supplier's list has one column fewer, and the reference takes up
// the room.
const ColunaTitulo kColunasFornecedor[] = {
    {"Doc.", "I_DOCUMENTO", 30, false},        {"Série", "I_SERIE", 30, false},
    {"Número", "I_NUMERO", 60, false},         {"Parc.", "I_PARCELA", 30, false},
    {"Emissão", "P_EMISSAO", 60, false},       {"Vencimento", "P_VENCIMENTO", 60, false},
    {"Valor", "P_VALOR", 65, true},            {"Referência", "P_REFERENCIA", 175, false},
    {"Valor Pago", "I_VALOR_PAGO", 65, true},  {"Saldo", "P_SALDO", 65, true}};

// The height set aside for each copy, in the same units as the label positions. The frame is 20
// shorter, which leaves a gap between copies: the first is framed from 0 to 380, the second from
// 400 to 780. The lowest label ends at 358, so little can be added below it without raising this
// value.
constexpr double kAlturaBloco = 400;

QString dinheiro(double v) { return report::formatNumber(v, QStringLiteral(",0.00")); }

// One receipt block from `topo` down the page header band.
void adiciona_bloco(report::Band& b, const DadosRecibo& r, double topo, double largura, int via) {
    // Two copies can share one band, so the copy's number goes into each element name: v1_lbnumero
    // and v2_lbnumero stay distinct.
    const QString p = QStringLiteral("v%1_").arg(via);
    const Font normal{QStringLiteral("Arial"), 9};
    const Font titulo{QStringLiteral("Arial"), 14, true};
    const Font negrito{QStringLiteral("Arial"), 9, true};
    // Takes y relative to the block and adds topo itself, so the calls below read the same for
    // either copy. A font without a family, as in the default argument, means the normal one.
    const auto rotulo = [&](const char* nome, double x, double y, double w, const QString& texto, Font f = {},
                            Align a = Align::Left) {
        b.add(Element::label(p + QString::fromLatin1(nome), QRectF(x, topo + y, w, 18), texto,
                             f.family.isEmpty() ? normal : f, a));
    };
    b.add(Element::box(p + QStringLiteral("moldura"), QRectF(0, topo, largura, kAlturaBloco - 20)));
    rotulo("lbnumero", 10, 10, 200, QStringLiteral("Nº  %1").arg(r.numero), negrito);
    rotulo("lbrecibo", largura / 2 - 100, 8, 200, QStringLiteral("RECIBO"), titulo, Align::Center);
    rotulo("lbvalor", largura - 210, 10, 200, QStringLiteral("R$  ") + dinheiro(r.valor), negrito, Align::Right);
    // A supplier's receipt is given to the company: the company paid, the supplier signs.
    const bool f = r.fornecedor();
    const QString pagador = f ? r.empresa_nome : r.pessoa_nome;
    const QString endereco_pagador =
        f ? r.empresa_endereco + QStringLiteral(",  ") + r.empresa_numero + QStringLiteral("  ") + r.empresa_bairro +
                QStringLiteral("  -  ") + r.empresa_cidade
          : r.pessoa_endereco + QStringLiteral(" - ") + r.pessoa_cidade;
    rotulo("lbrecebi", 10, 50, largura - 20, QStringLiteral("Recebi(emos) do(s) Sr.(s)  ") + pagador);
    rotulo("lbendereco", 10, 72, largura - 20, QStringLiteral("Endereço  ") + endereco_pagador);
    // Leaves its result in the globals extenso_cheque_linha_1 and extenso_cheque_linha_2, so it
    // must run before the two labels that print them, and again for each block.
    monta_extenso_cheque(r.valor);
    rotulo("lbimportancia", 10, 94, largura - 20, QStringLiteral("A importância de  ") + extenso_cheque_linha_1);
    rotulo("lbextenso2", 10, 114, largura - 20, extenso_cheque_linha_2);
    rotulo("lbinstrucao", 10, 140, largura - 20, QStringLiteral("Instrução Cobrança...:  ") + r.instrucao);
    rotulo("lbreferente", 10, 162, largura - 20, QStringLiteral("Referente...:  ") + r.referencia);
    rotulo("lbobservacao", 10, 184, largura - 20, QStringLiteral("Observação:  ") + r.observacao);
    const QDate d = r.emissao;
    rotulo("lblocal_data", 10, 214, largura - 20,
           r.empresa_cidade + QStringLiteral(", ") + QString::number(d.day()) + QStringLiteral(" de ") +
               busca_nome_mes(d.month()) + QStringLiteral(" de ") + QString::number(d.year()),
           {}, Align::Right);
    b.add(Element::line(p + QStringLiteral("assinatura"), QPointF(largura / 2, topo + 270),
                        QPointF(largura - 20, topo + 270)));
    // From here on the roles are the reverse of the payer's above: the signer's name, address,
    // city and registration come from the person on a supplier's receipt and from the company on a
    // customer's.
    rotulo("lbemitente", 10, 280, largura - 20,
           QStringLiteral("Emitente..:  ") + (f ? r.pessoa_nome : r.empresa_nome));
    rotulo("lbendereco_emitente", 10, 300, largura - 20,
           QStringLiteral("Endereço..:  ") + (f ? r.pessoa_endereco : r.empresa_endereco));
    rotulo("lbcidade_emitente", 10, 320, largura - 20,
           QStringLiteral("Cidade..:  ") + (f ? r.pessoa_cidade : r.empresa_cidade));
    rotulo("lbcnpj_emitente", 10, 340, largura - 20, QStringLiteral("CNPJ..:  ") + (f ? r.pessoa_cnpj : r.empresa_cnpj));
}

}  // namespace

// Fills r from one joined row and returns false, leaving r untouched, when the receipt does not
// exist or the number is below 1. Person, city and collection instruction are left joins, so a
// receipt lacking one of them still prints; the company is an inner join and has to exist.
bool le_recibo(int numero, DadosRecibo& r) {
    db::Statement st(dm->Firebird, R"sql(SELECT R.NUMERO, R.EMISSAO, R.PESSOA, E.OPCAO_IMPRESSAO_RECIBO, R.VALOR, R.REFERENCIA, R.OBSERVACAO, R.TIPO,
       I.DESCRICAO, P.NOME, P.ENDERECO, CI.NOME, P.CNPJ_CPF,
       E.NOME, E.ENDERECO, E.NUMERO, E.BAIRRO, E.NOME_CIDADE, E.CNPJ_CPF
  FROM MOV_RECIBO R
  JOIN CAD_EMPRESA E ON E.CADASTRO = R.EMPRESA
  LEFT JOIN CAD_PESSOA P ON P.CADASTRO = R.PESSOA
  LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE
  LEFT JOIN CAD_INSTRUCAO_COBRANCA I ON I.EMPRESA = R.EMPRESA AND I.CADASTRO = R.INSTRUCAO_COBRANCA
 WHERE R.EMPRESA = :EMPRESA AND R.NUMERO = :NUMERO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero;
    st.execute();
    if (numero < 1 || !st.next()) {
        st.close();
        return false;
    }
    // Turns null into an empty string and trims the rest, so the comparisons and labels that use
    // these texts need no null handling. The fields are read by position: a column added to the
    // select anywhere but at the end shifts the indexes below.
    const auto t = [&st](int i) { return st.field(i).isNull() ? QString() : st.field(i).asString().trimmed(); };
    r.numero = st.field(0).asInteger();
    r.emissao = st.field(1).asDate();
    r.valor = st.field(4).asDouble();
    r.pessoa = st.field(2).asInteger();
    r.opcao_impressao = t(3);
    r.referencia = t(5);
    r.observacao = t(6);
    r.tipo = t(7);
    r.instrucao = t(8);
    r.pessoa_nome = t(9);
    r.pessoa_endereco = t(10);
    r.pessoa_cidade = t(11);
    r.pessoa_cnpj = t(12);
    r.empresa_nome = t(13);
    r.empresa_endereco = t(14);
    r.empresa_numero = t(15);
    r.empresa_bairro = t(16);
    r.empresa_cidade = t(17);
    r.empresa_cnpj = t(18);
    st.close();
    return true;
}

// Loads the payments of the receipt's person on the receipt's date into memory. The statement is
// closed before returning, so the rows can be counted and used by more than one report without a
// query staying open.
std::unique_ptr<report::MemoryRowSource> pagamentos_do_dia(const DadosRecibo& r) {
    const bool f = r.fornecedor();
    db::Statement st(dm->Firebird, f ? kPagamentosFornecedor : kPagamentosCliente);
    st.param("EMPRESA") = empresa_atual;
    st.param("PESSOA") = r.pessoa;
    st.param("DATA") = r.emissao;
    st.execute();
    QStringList campos;
    if (f) {
        for (const ColunaTitulo& c : kColunasFornecedor) {
            campos << QString::fromLatin1(c.campo);
        }
    } else {
        for (const ColunaTitulo& c : kColunasCliente) {
            campos << QString::fromLatin1(c.campo);
        }
    }
    auto linhas = std::make_unique<report::MemoryRowSource>(campos);
    while (st.next()) {
        std::vector<QVariant> linha;
        for (int i = 0; i < campos.size(); ++i) {
            const QString& c = campos[i];
            const db::Value& v = st.field(i);
            // A null stays an empty QVariant and is not turned into zero or a default date.
            if (v.isNull()) {
                // The branches below choose the type from the field's name, so that a prefix such
                // as R_ or P_ does not matter. VALOR is searched anywhere in the name because
                // I_VALOR_PAGO does not end with it; a new date or amount column must follow these
                // name patterns or it is stored as text.
                linha.emplace_back();
            } else if (c.endsWith(QLatin1String("EMISSAO")) || c.endsWith(QLatin1String("VENCIMENTO"))) {
                linha.emplace_back(v.asDate());
            } else if (c.contains(QLatin1String("VALOR")) || c.endsWith(QLatin1String("SALDO"))) {
                linha.emplace_back(v.asDouble());
            } else {
                linha.emplace_back(v.asString().trimmed());
            }
        }
        linhas->append(std::move(linha));
    }
    st.close();
    return linhas;
}

// Builds one report of vias receipt blocks, followed by the list of titles when a row source is
// given. The report only points at that source: the caller keeps ownership and must keep it alive
// for as long as the report is used.
std::unique_ptr<report::Report> monta_relatorio_recibo(const DadosRecibo& r, int vias, report::MemoryRowSource* titulos,
                                                       int papel) {
    auto rel = std::make_unique<report::Report>();
    rel->title = QStringLiteral("Emissão do Recibo");
    rel->page = papel == 83 ? report::PageSetup::letter() : report::PageSetup::a4();
    // Without a list the report has no source and no detail rows, yet the receipt in the page
    // header still has to come out.
    rel->printWhenEmpty = true;
    const double largura = rel->page.contentWidthPx();
    // The band grows with the copies: two make it 800 high, with the second block starting at 400.
    report::Band& cabecalho = rel->addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), kAlturaBloco * vias);
    for (int v = 0; v < vias; ++v) {
        adiciona_bloco(cabecalho, r, kAlturaBloco * v, largura, v + 1);
    }
    if (!titulos) {
        return rel;
    }
    rel->source = titulos;
    const Font pequena{QStringLiteral("Arial"), 7};
    const Font pequenaNegrito{QStringLiteral("Arial"), 7, true};
    report::Band& colunas = rel->addBand(BandKind::ColumnHeader, QStringLiteral("colunas"), 40);
    colunas.add(Element::label(QStringLiteral("lblista"), QRectF(0, 0, largura, 18),
                               QStringLiteral("Lista dos Títulos Pagos"), Font{QStringLiteral("Arial"), 9, true}));
    report::Band& detalhe = rel->addBand(BandKind::Detail, QStringLiteral("detalhe"), 16);
    // Generic because the two column arrays differ in length and so in type. Each heading and its
    // value get the same x, width and alignment, which keeps them in line. For a customer the
    // columns start at 0, 30, 60, 110 and so on, each drawn 2 narrower than its share to leave a
    // gap.
    const auto coloca = [&](const auto& lista) {
        double x = 0;
        for (const ColunaTitulo& c : lista) {
            const QString campo = QString::fromLatin1(c.campo);
            const Align a = c.valor ? Align::Right : Align::Left;
            colunas.add(Element::label(QStringLiteral("lb") + campo, QRectF(x, 22, c.largura - 2, 16),
                                       QString::fromUtf8(c.titulo), pequenaNegrito, a));
            detalhe.add(Element::dataField(QStringLiteral("db") + campo, QRectF(x, 0, c.largura - 2, 14), campo,
                                           pequena, a, c.valor ? QStringLiteral(",0.00") : QString()));
            x += c.largura;
        }
    };
    if (r.fornecedor()) {
        coloca(kColunasFornecedor);
    } else {
        coloca(kColunasCliente);
    }
    return rel;
}

// Reads the receipt, asks which form to print and where to, then either hands over to text mode or
// builds the reports. The screens it opens answer through globals, so each answer is cleared
// before its screen opens and read straight afterwards. Leaving without a choice ends the function
// with nothing printed.
void imprime_recibo(QWidget* pai, int numero) {
    numero_documento = numero;
    DadosRecibo r;
    if (!le_recibo(numero, r)) {
        mostra_mensagem(QStringLiteral("Nº do Recibo não Informado ou Inexistente. Verifique..."));
        return;
    }
    codigo_retorno = r.pessoa;
    // Copied to a local with a name of its own, because the global opcao_impressao is something
    // else: the form chosen by the user on the next screen.
    const QString opcao_empresa = r.opcao_impressao;
    data_documento = r.emissao.toString(QStringLiteral("dd/MM/yyyy"));
    // A company without the setting counts as giving one copy; any text other than "01 Via" means
    // two, though only for customers, as the uses below show.
    const bool uma_via = opcao_empresa.isEmpty() || opcao_empresa == QLatin1String("01 Via");

    // Emptied first, so that an empty text afterwards can only mean that nothing was chosen and
    // not repeat an earlier print's answer.
    opcao_impressao.clear();
    abreTela(QStringLiteral("frmmov_recibo_opcao_impressao"), pai);
    const QString opcao = opcao_impressao;
    if (opcao.isEmpty()) {
        return;
    }
    const bool com_titulos = opcao == QLatin1String("Recibo com Titulos");
    // Both globals are zeroed so that closing the destination dialog without an answer leaves 0,
    // which neither the text-mode test nor the range test below lets through.
    contador_linhas_impressao = 0;
    destino_impressao = 0;
    mostra_destino(pai, [](TfrmDestino& d) {
        d.cbdos->setEnabled(true);
        d.cbdos->setChecked(false);
        d.rbVideo->setChecked(true);
    });
    if (pai) {
        titulo_tela_atual = pai->windowTitle();
    }
    if (destino_impressao == 2) {
        // Text mode: the text-printing form reads the receipt, its person and its date itself.
        numero_documento = numero;
        codigo_retorno = r.pessoa;
        data_documento = r.emissao.toString(QStringLiteral("dd/MM/yyyy"));
        const char* botao = r.fornecedor()
                                ? (com_titulos ? "btnrecibo_fornecedor_com_titulo" : "btnrecibo_fornecedor_sem_titulo")
                                : (com_titulos ? "btnrecibo_cliente_com_titulo" : "btnrecibo_cliente_sem_titulo");
        if (!aciona_impressao_dos(botao, pai)) {
            abre_tela_ou_avisa(QStringLiteral("frmimprimir_dos"), QStringLiteral("Impressão em Modo Texto"), pai);
        }
        return;
    }
    // The graphic destination is read from contador_linhas_impressao, despite its name; values
    // outside 1 to 3 print nothing.
    const int destino = contador_linhas_impressao;
    if (destino < 1 || destino > 3) {
        return;
    }
    // The job holds plain pointers. The reports belong to relatorios and the rows to titulos, both
    // local, so emite_relatorio has to be done with them by the time it returns.
    report::Job job;
    std::vector<std::unique_ptr<report::Report>> relatorios;
    std::unique_ptr<report::MemoryRowSource> titulos;
    if (com_titulos) {
        titulos = pagamentos_do_dia(r);
        // With no payment on that date the print stops with a message, rather than giving a
        // receipt with an empty list.
        if (titulos->rowCount() == 0) {
            mostra_mensagem((r.fornecedor() ? QStringLiteral("Não existem Pagamentos Efetuados do Fornecedor no dia ")
                                            : QStringLiteral("Não existem Pagamentos Efetuados do Cliente no dia ")) +
                            data_documento);
            return;
        }
        // A customer's receipt with its titles comes in as many copies as the company gives.
        const int copias = !r.fornecedor() && !uma_via ? 2 : 1;
        // Each copy is a report of its own with a single block, since the list has to follow its
        // receipt; both copies read the same rows.
        for (int c = 0; c < copias; ++c) {
            relatorios.push_back(monta_relatorio_recibo(r, 1, titulos.get(), papel_relatorio_tipo));
        }
    } else {
        // Two copies of a customer's receipt alone share one page.
        relatorios.push_back(monta_relatorio_recibo(r, !r.fornecedor() && !uma_via ? 2 : 1, nullptr, papel_relatorio_tipo));
    }
    for (auto& rel : relatorios) {
        job.reports.push_back(rel.get());
    }
    forms::emite_relatorio(std::move(job), destino, QStringLiteral("Emissão do Recibo"), pai);
}

}  // namespace zx::receber
