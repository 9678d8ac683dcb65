/*
 * Builds the detailed receivables report by customer: a window whose options become SQL
 * conditions, a grouping, an order and one of ten page layouts. valida_membro checks the input,
 * monta_apos_datas fixes the mode flags and monta_membro adds conditions that depend on them.
 * filtra_dados then runs the titles query, the payments query or the monthly totals,
 * escolhe_relatorio builds the page, and ajusta_relatorio puts interest or month rows in front of
 * it. These steps share the date basis, the mode flags and the interest terms, so the flags must
 * be set before the SQL and the layout are chosen.
 */
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/juros_titulo.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/banking/filtros_contas_receber.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "reports/finance/contas_receber_juros.h"
#include "reports/finance/opcoes_data_titulos.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zx::relatorios_financeiros {
namespace receber_cliente_detalhado {

using forms::ColunaRelatorio;
using forms::FiltroCodigo;
using forms::GrupoRelatorio;
using report::Align;

// The screen is registered under this name, and the declaration carries the same one; both read
// this constant, so they cannot drift apart.
const QString kTela = QStringLiteral("frmrel_contas_receber_por_cliente_detalhado");
const QString kTitulo = QStringLiteral("Relatório das Contas a Receber por Cliente Detalhado");
const QString kDinheiro = QStringLiteral(",0.00");
const QString kTotalGeral = QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>");
// The date bases of cbfiltro, by their place in the list; -1 while none has been chosen.
constexpr int kEmissao = 0;
// Besides filtering, the basis decides the day that groups break on, the date columns a layout
// shows and the order of the rows. The same number is the index in the combo box, so the order of
// data.tipos in the declaration must match these constants.
constexpr int kVencimento = 1;
// With this basis the column depends on the listing: the payment's own date when payments are
// read, the title's last payment date when titles are read.
constexpr int kRecebimento = 2;

// escolhe_layout picks the value and escolhe_relatorio sends it to one of three builders. The
// three that end in _pago use fields of kColunasPagamentos, qr_total_mensal uses the monthly
// table, and the others use fields of kColunasTitulos plus the interest fields, so a new value
// must be sent to the builder whose fields it needs.
enum class Layout {
    qr,
    qr_sem_juros,
    qr_telefone,
    qr_cliente,
    qr_cliente_telefone,
    qr_dia,
    qr_pago,
    qr_cliente_pago,
    qr_dia_pago,
    qr_total_mensal
};

// A selected column: its expression and the field it gives.
struct ColunaSelecionada {
    // Doubles as text in GROUP BY, where agrupamento compares it letter by letter with the
    // grouping keys. Writing "R.CLIENTE" with another case or spacing here would make the column
    // appear twice in that clause.
    const char* expressao;
    // The alias is the name by which report columns, group breaks and print callbacks ask for the
    // value, so a rename must be made in the layouts too.
    const char* campo;
};

// The order here is the order of the SELECT and of the tail of GROUP BY. The layouts ask for
// values by alias, not by position. When a grouping is on, the rows are made distinct over the
// whole list, so an added column can split rows that used to be merged.
const ColunaSelecionada kColunasTitulos[] = {
    {"R.CAIXA", "R_CAIXA"},
    {"R.DOCUMENTO", "R_DOCUMENTO"},
    {"R.CLIENTE", "R_CLIENTE"},
    {"CL.NOME", "CL_NOME"},
    {"R.NUMERO", "R_NUMERO"},
    {"R.SERIE", "R_SERIE"},
    {"R.PARCELA", "R_PARCELA"},
    {"R.NUMERO_DOCUMENTO", "R_NUMERO_DOCUMENTO"},
    {"R.EMISSAO", "R_EMISSAO"},
    {"R.VENCIMENTO", "R_VENCIMENTO"},
    {"R.VALOR", "R_VALOR"},
    {"R.REFERENCIA", "R_REFERENCIA"},
    {"R.OBSERVACAO", "R_OBSERVACAO"},
    {"R.SALDO", "R_SALDO"},
    {"R.ULTIMA_DATA_PAGAMENTO", "R_ULTIMA_DATA_PAGAMENTO"},
    {"CL.CLI_NAO_COBRAR_JUROS_MENSAL", "CLI_NAO_COBRAR_JUROS_MENSAL"},
    {"CL.FONE_01", "CL_FONE_01"},
    {"CL.CNPJ_CPF", "CL_CNPJ_CPF"},
};
// The text begins with a line break, which separates FROM from the last alias when filtra_dados
// appends it straight after the column list.
const char* const kOrigemTitulos = R"sql(
 FROM MOV_CONTAS_RECEBER R
 LEFT OUTER JOIN CAD_PESSOA CL ON(CL.CADASTRO = R.CLIENTE))sql";

// One row per payment, with the title's data beside it. RE.DOCUMENTO is there for the plain
// payments layout, which shows it in place of the title's number when the payment's document is
// "RT".
const ColunaSelecionada kColunasPagamentos[] = {
    {"I.CAIXA", "I_CAIXA"},
    {"I.DOCUMENTO", "I_DOCUMENTO"},
    {"I.CLIENTE", "I_CLIENTE"},
    {"CL.NOME", "CL_NOME"},
    {"I.NUMERO", "I_NUMERO"},
    {"I.SERIE", "I_SERIE"},
    {"I.PARCELA", "I_PARCELA"},
    {"I.SEQ", "I_SEQ"},
    {"R.NUMERO_DOCUMENTO", "R_NUMERO_DOCUMENTO"},
    {"R.EMISSAO", "R_EMISSAO"},
    {"R.VENCIMENTO", "R_VENCIMENTO"},
    {"R.REFERENCIA", "R_REFERENCIA"},
    {"R.OBSERVACAO", "R_OBSERVACAO"},
    {"I.DATA_PAGAMENTO", "I_DATA_PAGAMENTO"},
    {"I.VALOR_PAGO", "I_VALOR_PAGO"},
    {"I.JUROS_PAGO", "I_JUROS_PAGO"},
    {"I.DESCONTO_CONCEDIDO", "I_DESCONTO_CONCEDIDO"},
    {"I.FORMA_PAGAMENTO", "I_FORMA_PAGAMENTO"},
    {"FP.DESCRICAO", "FP_DESCRICAO"},
    {"RE.DOCUMENTO", "RE_DOCUMENTO"},
    {"R.DOCUMENTO", "R_DOCUMENTO"},
    {"I.USUARIO_SISTEMA", "USUARIO_SISTEMA"},
    {"US.NOME", "NOME_USUARIO"},
    {"R.VALOR", "R_VALOR"},
    {"CL.CNPJ_CPF", "CL_CNPJ_CPF"},
};
// The payment is the driving row and the rest are left joins, so a missing payment form, user or
// bank of customer data leaves empty fields instead of removing the payment through the join
// itself.
const char* const kOrigemPagamentos = R"sql(
 FROM MOV_IT_CONTAS_RECEBER I
 LEFT OUTER JOIN MOV_CONTAS_RECEBER R ON (R.EMPRESA = I.EMPRESA
                                      AND R.CAIXA = I.CAIXA
                                      AND R.DOCUMENTO = I.DOCUMENTO
                                      AND R.CLIENTE = I.CLIENTE
                                      AND R.NUMERO = I.NUMERO
                                      AND R.SERIE = I.SERIE
                                      AND R.PARCELA = I.PARCELA)
 LEFT OUTER JOIN MOV_RECEITA RE ON (RE.EMPRESA = I.EMPRESA
                                AND RE.CLIENTE = I.CLIENTE
                                AND RE.NUMERO = I.NUMERO)
 LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = I.CLIENTE)
 LEFT OUTER JOIN CAD_FORMA_PAGAMENTO FP ON (FP.EMPRESA = I.EMPRESA
                                        AND FP.CADASTRO = I.FORMA_PAGAMENTO)
 LEFT OUTER JOIN CAD_USUARIO_SISTEMA US ON (US.EMPRESA = I.EMPRESA
                                        AND US.CADASTRO = I.USUARIO_SISTEMA))sql";

// The month's totals, by the year and month of the basis date.
const char* const kTotalMensal =
    R"sql(SELECT EXTRACT(YEAR FROM %1) P_ANO, EXTRACT(MONTH FROM %1) P_MES,
       SUM(R.VALOR) P_VALOR, SUM(R.SALDO) P_SALDO
 FROM MOV_CONTAS_RECEBER R
 LEFT OUTER JOIN CAD_PESSOA CL ON(CL.CADASTRO = R.CLIENTE))sql";
// juros_do_mes reads these columns by position: 2 is the interest exemption, 3 the last payment
// date, 4 the due date and 5 the balance. A column inserted before them would shift those reads
// without an error from the compiler.
const char* const kTitulosMes =
    R"sql(SELECT R.EMPRESA, R.CLIENTE, CL.CLI_NAO_COBRAR_JUROS_MENSAL, R.ULTIMA_DATA_PAGAMENTO,
       R.VENCIMENTO, R.SALDO
 FROM MOV_CONTAS_RECEBER R
 LEFT OUTER JOIN CAD_PESSOA CL ON(CL.CADASTRO = R.CLIENTE))sql";

// Every customer's received cheques in one statement, by customer; the status words kept under
// "Títulos em Aberto" are parameters.
const char* const kChequesClientes =
    R"sql(SELECT CH.CLIENTE CH_CLIENTE, BA.NOME BA_NOME, CH.NUMERO_CHEQUE CH_NUMERO_CHEQUE,
       CH.VALOR CH_VALOR, CH.EMISSAO CH_EMISSAO,
       CH.VENCIMENTO CH_VENCIMENTO, CH.TITULAR CH_TITULAR,
       CH.STATUS CH_STATUS
  FROM MOV_CHEQUE_RECEBIDO CH
  LEFT OUTER JOIN CAD_BANCO BA ON (BA.CADASTRO = CH.BANCO)
 WHERE CH.EMPRESA = :EMPRESA)sql";

// Both lookup screens come from one suffix: with tela "conta" the filter opens frmcons_conta to
// search and frmcad_conta to edit. No column is set here, so a caller that wants a condition on
// one must fill f.coluna, as the customer situation filter does.
FiltroCodigo filtro_cadastro(const char* chave, const char* legenda, const char* rotulo,
                             const char* assunto, const char* tabela, const char* tela) {
    FiltroCodigo f;
    f.chave = QLatin1String(chave);
    f.legenda = QString::fromUtf8(legenda);
    f.rotulo = QString::fromUtf8(rotulo);
    f.assunto = QString::fromUtf8(assunto);
    f.tabela = tabela;
    f.tela_consulta = QStringLiteral("frmcons_") + QLatin1String(tela);
    f.tela_cadastro = QStringLiteral("frmcad_") + QLatin1String(tela);
    return f;
}

// The ten code filters in their order. The payment account and form compare payment rows, so
// the window applies them itself.
std::vector<FiltroCodigo> filtros_detalhado() {
    // The key of a filter also names its controls: "conta" and "forma_pagamento" are found later
    // as cbfiltrar_conta and cbfiltrar_forma_pagamento, so changing a key here breaks the lookups
    // in the constructor.
    std::vector<FiltroCodigo> v;
    for (const char* chave :
         {"cliente", "vendedor", "rota", "instrucao_cobranca", "centro_custo", "plano_contas"}) {
        v.push_back(bancario::filtro_conta_receber(QLatin1String(chave)));
    }
    // The customer lookup lists customers only: its answer is taken as it is.
    v.front().papel_na_consulta = false;
    v.push_back(filtro_cadastro("conta", "Conta", "Conta", "Conta", "CAD_CONTA", "conta"));
    v.push_back(filtro_cadastro("forma_pagamento", "Forma de Pagamento", "Forma de Pagamento",
                                "Forma de Pagamento", "CAD_FORMA_PAGAMENTO", "forma_pagamento"));
    FiltroCodigo situacao =
        filtro_cadastro("situacao_titulo", "Situação do Cliente", "Situação do Título",
                        "Situação do título", "CAD_SITUACAO_TITULO", "situacao_titulo");
    // Unlike the account and the payment form, the situation belongs to the customer, and both the
    // title and the payment queries join CAD_PESSOA as CL, so one column serves every listing.
    situacao.coluna = QStringLiteral("CL.SITUACAO_TITULO");
    situacao.mensagem_falta =
        QStringLiteral("Situação do título não informado. Preencha o campo para continuar...");
    v.push_back(situacao);
    FiltroCodigo boleto = bancario::filtro_conta_receber(QStringLiteral("conta"));
    // The list already holds a filter with the key "conta", the payment's account. A second one
    // with the same key would clash with it in control and parameter names, so the account taken
    // from the shared receivables filters gets its own key and labels.
    boleto.chave = QStringLiteral("conta_boleto");
    boleto.rotulo = QStringLiteral("Conta (Boleto)");
    boleto.assunto = QStringLiteral("Conta do Boleto");
    v.push_back(boleto);
    return v;
}

// The base window builds its controls from this declaration before the constructor body of the
// window looks them up by name. The option names are therefore a contract:
// "cblistar_titulos_pagos" or "cbagrupar_dia" renamed here would leave a null pointer in the
// window.
forms::DeclaracaoRelatorio declaracao_receber_detalhado() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("R");
    forms::FiltroData data;
    data.legenda = QStringLiteral("Data");
    // The window writes the condition: the column depends on the listing too.
    data.tipos = {{QStringLiteral("Emissão"), {}, QStringLiteral("Emissão")},
                  {QStringLiteral("Vencimento"), {}, QStringLiteral("Vencimento")},
                  {QStringLiteral("Recebimento"), {}, QStringLiteral("Data Recebimento")}};
    data.rotulo = QStringLiteral("Data Recebimento");
    // No basis until the user or the box picks one.
    data.tipo_padrao = -1;
    d.datas = {data};
    d.codigos = filtros_detalhado();
    // The defaults make the first state consistent: "Títulos em Aberto" and "Nenhum" are each the
    // one ticked box of their group. liga_opcoes keeps it so from then on, but its handlers react
    // to changes and would not repair two boxes ticked from the start.
    d.opcoes = {
        {QStringLiteral("gbfiltrar"),
         QStringLiteral(" Listar "),
         false,
         {{QStringLiteral("cblistar_todos_titulos"), QStringLiteral("Todos os Títulos"), false},
          {QStringLiteral("cblistar_titulos_abertos"), QStringLiteral("Títulos em Aberto"), true},
          {QStringLiteral("cblistar_titulos_pagos"), QStringLiteral("Títulos Pagos"), false}}},
        {QStringLiteral("gbagrupar"),
         QStringLiteral(" Agrupar por "),
         false,
         {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
          {QStringLiteral("cbagrupar_cliente"), QStringLiteral("Cliente"), false},
          {QStringLiteral("cbagrupar_total_mensal"), QStringLiteral("Total Mensal"), false},
          {QStringLiteral("cbagrupar_dia"), QStringLiteral("Dia"), false}}},
        forms::ordem_numerica_alfabetica()};
    return d;
}

ColunaRelatorio texto(const char* titulo, const char* campo, double largura,
                      Align a = Align::Left) {
    return {QString::fromUtf8(titulo), campo, largura, a};
}
// soma decides whether the column takes part in the totals. It is turned off for the interest per
// day, and for the two monthly columns whose figures and totals are computed while printing.
ColunaRelatorio dinheiro(const char* titulo, const char* campo, double largura, bool soma = true) {
    return {QString::fromUtf8(titulo), campo, largura, Align::Right, kDinheiro, soma};
}

// The interest columns of a title line: all four, or the days and the balance only.
std::vector<ColunaRelatorio> colunas_juros(bool com_juros) {
    // The widths add up to 62 + 40 + 34 + 55 + 64 = 255 with interest and 62 + 34 + 64 = 160
    // without it. The 95 units freed are exactly what qr_sem_juros gives to the customer's name,
    // 250 instead of 155, so the line keeps its total width.
    std::vector<ColunaRelatorio> v{dinheiro("Valor", "R_VALOR", 62)};
    if (com_juros) {
        v.push_back(dinheiro("Juros\np/ Dia", "JUROS_POR_DIA", 40, false));
    }
    // The days late stay in both forms. The field comes from the interest rows that
    // ajusta_relatorio lays over the query, not from the SELECT, and so do the other interest
    // fields of this list.
    v.push_back(
        {QStringLiteral("Dias\nAtraso"), "DIAS_ATRAZO", 34, Align::Right, QStringLiteral("0")});
    if (com_juros) {
        v.push_back(dinheiro("Juros\nAtual", "JUROS_ATUAL", 55));
    }
    v.push_back(dinheiro("Saldo\nAtual", "SALDO_ATUAL", 64));
    return v;
}

// The first list is taken by value, so the shared pieces such as caixa_doc and numero can be
// joined into several layouts without being changed.
std::vector<ColunaRelatorio> junta(std::vector<ColunaRelatorio> a,
                                   const std::vector<ColunaRelatorio>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A received cheque as the customer's footer lists it.
struct ChequeCliente {
    // Texts ready to print: le_cheques formats the dates and the value once when reading, and the
    // footer callback just places them.
    QString banco, numero, emissao, vencimento, valor, titular, status;
};

// The window of the report. It fills in the steps the base report window calls and keeps the state
// they pass to one another: the choices read before the query are reused when the layout is built
// and again while the pages print.
class Tfrmrel_contas_receber_por_cliente_detalhado : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_contas_receber_por_cliente_detalhado(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_receber_detalhado(), pai) {
        // These controls were made by the base constructor from the declaration. The three calls
        // at the end have an order: monta_documento and monta_listar create the remaining boxes,
        // and liga_opcoes connects to them, so it must come last.
        cbfiltrar_data_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_data"));
        cbfiltro_ = findChild<QComboBox*>(QStringLiteral("cbfiltro"));
        cbtodos_ = findChild<QCheckBox*>(QStringLiteral("cblistar_todos_titulos"));
        cbabertos_ = findChild<QCheckBox*>(QStringLiteral("cblistar_titulos_abertos"));
        cbpagos_ = findChild<QCheckBox*>(QStringLiteral("cblistar_titulos_pagos"));
        cbfiltrar_conta_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_conta"));
        cbfiltrar_forma_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_forma_pagamento"));
        for (const char* nome :
             {"cbagrupar_nenhum", "cbagrupar_cliente", "cbagrupar_total_mensal", "cbagrupar_dia"}) {
            // The position matters: the code tests agrupar_[1] for customer, agrupar_[2] for
            // monthly total and agrupar_[3] for day, so the names above must keep their order.
            agrupar_.push_back(findChild<QCheckBox*>(QLatin1String(nome)));
        }
        monta_documento();
        monta_listar();
        liga_opcoes();
    }

protected:
    void limpa_membro() override {
        if (!documentos_lidos_) {
            // The flag is raised before the read, so the document kinds are queried once per
            // window, and a read that throws is not tried again at the next clearing.
            documentos_lidos_ = true;
            le_documentos();
        }
        cbfiltrar_documento_->setChecked(false);
        // Hidden explicitly because unticking a box that is already unticked emits no toggled
        // signal, and the handler that hides the combo would not run.
        cbdocumento_->setVisible(false);
        cbtodos_->setEnabled(true);
        cbabertos_->setEnabled(true);
        bancario::limpa_taxa_juros(taxa_juros_);
        for (QCheckBox* cb : {cbconvenio_, cbcontrato_, cbcnpj_, cbsem_juros_}) {
            cb->setChecked(false);
        }
        // The basis stays as the user left it.
        if (base_antes_limpar_ >= 0) {
            // With the signals blocked, restoring the index does not set off the option handlers.
            // The handler that keeps base_ in step is silenced as well, which is why base_ is
            // written by hand on the line after the index.
            const QSignalBlocker bloqueio(cbfiltro_);
            cbfiltro_->setCurrentIndex(base_antes_limpar_);
            // Example: the user had "Vencimento" (1) and the clearing put the combo at -1. The
            // handler saved 1 in base_antes_limpar_ and set base_ to -1; here both the combo and
            // base_ return to 1 and the saved value is emptied.
            base_ = base_antes_limpar_;
            base_antes_limpar_ = -1;
        }
        // Needed at the end because the restore above ran without signals, so nothing else has
        // adjusted the phone option to the basis that came back.
        mostra_telefone();
    }

    void valida_membro() override {
        // The combo starts at -1 with nothing chosen, so a ticked filter alone is not enough. The
        // focus goes to the combo and Abort ends the action before any SQL is built.
        if (cbfiltrar_documento_->isChecked() && cbdocumento_->currentIndex() < 0) {
            mostra_mensagem(QStringLiteral("Documento não Informado ou Inválido. Verifique..."));
            cbdocumento_->setFocus();
            throw Abort();
        }
        // The rate is kept here and copied into termos_ when the data is filtered, so the query
        // step works with the value that passed this check.
        taxa_ = bancario::valida_taxa_juros(taxa_juros_);
    }

    void monta_apos_datas(QString& filtro) override {
        // mensal_ comes first because pagos_ depends on it, and both come before the date
        // condition because coluna_data_filtro reads pagos_. monta_membro, the ordering and the
        // layout choice rely on the same two flags later.
        mensal_ = agrupar_[2]->isChecked();
        // The monthly totals read titles even when "Títulos Pagos" is ticked, so pagos_ means that
        // the payments query is in use, not merely that the box is ticked.
        pagos_ = cbpagos_->isChecked() && !mensal_;
        // The heading follows the boxes and not pagos_, so a monthly total asked with "Títulos
        // Pagos" still says so in its title.
        titulo_relatorio =
            cbpagos_->isChecked()
                ? QStringLiteral("Relatório das Contas a Receber ( Pagos ) por Cliente Detalhado")
            : cbabertos_->isChecked()
                ? QStringLiteral(
                      "Relatório das Contas a Receber ( em Aberto ) por Cliente Detalhado")
                : QStringLiteral("Relatório das Contas a Receber ( Todos ) por Cliente Detalhado");
        if (cbfiltrar_data_->isChecked()) {
            filtro += QStringLiteral("  AND ") + coluna_data_filtro() +
                      QStringLiteral(" BETWEEN :DATA_INICIAL AND :DATA_FINAL");
        }
        if (cbabertos_->isChecked()) {
            filtro += QStringLiteral("  AND R.SALDO > 0");
        }
    }

    void monta_membro(QString& filtro) override {
        // The payment rows' account and form: on the payments themselves, or, for the monthly
        // totals that read titles, on the titles that have such a payment.
        const std::pair<QCheckBox*, const char*> pagamento[] = {
            {cbfiltrar_conta_, "CONTA"}, {cbfiltrar_forma_, "FORMA_PAGAMENTO"}};
        // For the account, a payments listing gets "AND I.CONTA = :CONTA". The monthly totals have
        // no alias I, so they test with EXISTS. A join there would repeat titles: one of 300 paid
        // in two instalments into that account would add 600 to SUM(R.VALOR), while EXISTS counts
        // it once.
        for (const auto& [cb, coluna] : pagamento) {
            if (!cb->isChecked() || !cbpagos_->isChecked()) {
                continue;
            }
            const QString c = QLatin1String(coluna);
            filtro += mensal_ ? QStringLiteral(
                                    "  AND EXISTS (SELECT 1 FROM MOV_IT_CONTAS_RECEBER I"
                                    " WHERE I.EMPRESA = R.EMPRESA AND I.CAIXA = R.CAIXA"
                                    " AND I.DOCUMENTO = R.DOCUMENTO AND I.CLIENTE = R.CLIENTE"
                                    " AND I.NUMERO = R.NUMERO AND I.SERIE = R.SERIE"
                                    " AND I.PARCELA = R.PARCELA AND I.") +
                                    c + QStringLiteral(" = :") + c + u')'
                              : QStringLiteral("  AND I.") + c + QStringLiteral(" = :") + c;
        }
        if (!mensal_ && cbfiltrar_documento_->isChecked()) {
            filtro += QStringLiteral("   AND R.DOCUMENTO = :DOCUMENTO");
            defineParametro("DOCUMENTO", cbdocumento_->currentText());
            // Character 13 ends a line in the three texts of the report's filter heading. Each
            // gets one line for this filter, and the values text gets an empty one, so that
            // labels, complements and values stay on matching lines.
            const QChar fim(13);
            rotulos_filtro_relatorio += QStringLiteral("Documento ==>") + fim;
            complemento_filtro_relatorio += cbdocumento_->currentText() + fim;
            valores_filtro_relatorio += fim;
        }
        // Ticking the box widens the listing: unticked, titles that carry an agreement are left
        // out; ticked, titles with and without one are listed together.
        if (!cbconvenio_->isChecked()) {
            filtro += QStringLiteral("   AND R.CONVENIO IS NULL");
        }
        // This box narrows the listing instead: ticked, it keeps the customers whose contract flag
        // is '2'.
        if (cbcontrato_->isChecked()) {
            filtro += QStringLiteral("   AND CL.CLI_CONTRATO_MANUTENCAO = '2'");
        }
    }

    void filtra_dados() override {
        // The terms are fixed once per run. The title lines and the monthly figures are computed
        // later, while the report prints, and they all use this rate, grace period and date, so a
        // change of the boxes or a run past midnight does not mix two calculations in one report.
        termos_.calcular = cbcalcular_->isChecked();
        termos_.taxa = taxa_;
        termos_.carencia = bancario::carencia_juros_empresa();
        termos_.hoje = relogio().date();
        if (mensal_) {
            monta_total_mensal();
            // The monthly path fills its own table and leaves here; none of the column lists,
            // grouping or ordering below applies to it.
            return;
        }
        std::string sql = "SELECT ";
        const auto& colunas = pagos_
                                  ? std::vector<ColunaSelecionada>(std::begin(kColunasPagamentos),
                                                                   std::end(kColunasPagamentos))
                                  : std::vector<ColunaSelecionada>(std::begin(kColunasTitulos),
                                                                   std::end(kColunasTitulos));
        for (const ColunaSelecionada& c : colunas) {
            // The comma is decided by comparing addresses: the element at the front gets none.
            // This works because the loop variable is a reference into the vector; a copy would
            // have another address and put a comma right after SELECT.
            sql += std::string(&c == &colunas.front() ? "" : ", ") + c.expressao + " " + c.campo;
        }
        sql += pagos_ ? kOrigemPagamentos : kOrigemTitulos;
        // The same column list feeds SELECT and GROUP BY. That is what keeps the statement valid
        // when a grouping is on, since it has no aggregates and each selected expression has to be
        // among the grouped ones.
        sql += "\n" + filtro_relatorio.toStdString() + agrupamento(colunas) + ordenacao();
        auto st = prepara(sql);
        st->execute();
        query1().openStatement(std::move(st), 200);
    }

    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        // Stored in a member because ajusta_relatorio runs on the same choice afterwards: it
        // decides there which rows feed the page and whether the cheques are read.
        layout_ = escolhe_layout();
        switch (layout_) {
            case Layout::qr_total_mensal:
                return relatorio_mensal(papel);
            case Layout::qr_pago:
            case Layout::qr_cliente_pago:
            case Layout::qr_dia_pago:
                return relatorio_pagamentos(papel);
            default:
                return relatorio_titulos(papel);
        }
    }

    void ajusta_relatorio(report::Report& r) override {
        if (layout_ == Layout::qr_total_mensal) {
            // The monthly report does not print the query but the in-memory table built from it,
            // so the source is exchanged for one over tbtemp_mes_. The member owns that source;
            // the report receives a bare pointer.
            linhas_mes_ = forms::linhas_relatorio(tbtemp_mes_);
            r.source = linhas_mes_.get();
            return;
        }
        // Payments carry their paid interest in the row itself, so they print straight from the
        // query and need no computed fields.
        if (pagos_) {
            return;
        }
        // The wrapper is built on the report's current source and then takes its place, so the
        // order matters: once r.source is replaced, the original rows are reached through juros_
        // alone.
        juros_ = std::make_unique<LinhasJurosTitulo>(*r.source, termos_);
        r.source = juros_.get();
        if (layout_ == Layout::qr_cliente) {
            le_cheques();
        }
    }

    // Closed: the report's rows and the cheques go, and the memory they took back to the system.
    void done(int resultado) override {
        // The base window closes first and the rows go afterwards. linhas_mes_ reads tbtemp_mes_,
        // so it is released before that table is closed.
        forms::JanelaRelatorio::done(resultado);
        juros_.reset();
        linhas_mes_.reset();
        cheques_.clear();
        tbtemp_mes_.close();
        libera_memoria_processo();
    }

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == lbtaxa_ && evento->type() == QEvent::MouseButtonRelease) {
            // The label belongs to a separate widget, so a click on its text is passed on to the
            // box. Returning true ends the event here; other events go to the base window.
            cbcalcular_->click();
            return true;
        }
        return forms::JanelaRelatorio::eventFilter(alvo, evento);
    }

private:
    // The document kinds of the company's titles, in the "Documento" row.
    void monta_documento() {
        // The row is appended after the existing ones: with a grid of n rows, numbered from 0, row
        // n is the first free one. The casts rely on the base window laying this group out as a
        // grid.
        auto* gb = findChild<QGroupBox*>(QStringLiteral("gbopcao_filtro"));
        auto* grade = static_cast<QGridLayout*>(gb->layout());
        cbfiltrar_documento_ = new QCheckBox(QStringLiteral("Documento"), gb);
        cbfiltrar_documento_->setObjectName(QStringLiteral("cbfiltrar_documento"));
        cbdocumento_ = new QComboBox(gb);
        cbdocumento_->setObjectName(QStringLiteral("cbdocumento"));
        cbdocumento_->setFixedWidth(70);
        cbdocumento_->setVisible(false);
        auto* linha = new QHBoxLayout;
        linha->addWidget(cbdocumento_);
        linha->addStretch();
        const int n = grade->rowCount();
        grade->addWidget(cbfiltrar_documento_, n, 0);
        grade->addLayout(linha, n, 1);
        connect(cbfiltrar_documento_, &QCheckBox::toggled, this, [this](bool marcado) {
            cbdocumento_->setVisible(marcado);
            // The focus moves to the combo just when the filter is ticked, after it has been made
            // visible, because a hidden widget cannot take the focus.
            if (marcado) {
                cbdocumento_->setFocus();
            }
        });
    }

    void le_documentos() {
        // Adding the first item to an empty combo makes Qt select it and emit a change. The
        // blocker keeps that from reaching the option handlers, and the final -1 undoes the
        // selection, so that valida_membro can tell that no kind was chosen.
        const QSignalBlocker bloqueio(cbdocumento_);
        cbdocumento_->clear();
        db::Statement st(dm->Firebird,
                         " SELECT DISTINCT(DOCUMENTO) DOCUMENTO  FROM MOV_CONTAS_RECEBER WHERE "
                         "EMPRESA = :EMPRESA");
        st.param("EMPRESA") = empresa_atual;
        st.execute();
        while (st.next()) {
            cbdocumento_->addItem(st.field(0).asString());
        }
        cbdocumento_->setCurrentIndex(-1);
    }

    // The box goes to the end of the group's layout, so the order of the calls in monta_listar is
    // the order on the screen. The group box is its parent and owns it.
    QCheckBox* caixa(QGroupBox* gb, const char* nome, const char* legenda) {
        auto* cb = new QCheckBox(QString::fromUtf8(legenda), gb);
        cb->setObjectName(QLatin1String(nome));
        gb->layout()->addWidget(cb);
        return cb;
    }

    // The rest of " Listar ": the rate, agreements, contracts and the optional columns.
    void monta_listar() {
        // The controls built here sit below the three listing boxes of the declaration. The rate's
        // box and field come from a shared helper; cbcalcular_ and edttaxa_ are shortcuts to the
        // same widgets held in taxa_juros_.
        auto* gb = findChild<QGroupBox*>(QStringLiteral("gbfiltrar"));
        auto* linha = new QHBoxLayout;
        taxa_juros_ = bancario::cria_taxa_juros(gb, 60);
        cbcalcular_ = taxa_juros_.cbcalcular;
        edttaxa_ = taxa_juros_.edttaxa;
        lbtaxa_ = new QLabel(QStringLiteral("% de Juros por Dia de Atraso"), gb);
        lbtaxa_->setObjectName(QStringLiteral("lbtaxa_juros_mensal"));
        lbtaxa_->installEventFilter(this);
        linha->addWidget(cbcalcular_);
        linha->addWidget(edttaxa_);
        linha->addWidget(lbtaxa_);
        linha->addStretch();
        static_cast<QVBoxLayout*>(gb->layout())->addLayout(linha);
        cbconvenio_ = caixa(gb, "cblistar_titulo_convenio", "Listar Títulos dos Convênios");
        cbcontrato_ = caixa(gb, "cblistar_titulo_contrato_manutencao",
                            "Listar Clientes dos Contratos de Manutenção");
        cbcnpj_ = caixa(gb, "cblistar_cnpj_cpf_cliente", "Listar o CNPJ/CPF do Cliente");
        cbsem_juros_ = caixa(gb, "cblistar_sem_juros", "Não Listar Juros por Dia e Juros Atual");
        cbtelefone_ =
            caixa(gb, "cblistar_telefone_cliente", "Listar o Número do Telefone do Cliente");
        // The contract option shows when the company record has the field with the value "2".
        // Without the data module or without the field the pointer is null and the box stays
        // hidden, and since limpa_membro leaves it unticked, its condition is not added.
        const db::Field* contratos =
            dm ? dm->qryempresa.findField("UTILIZA_CONTRATO_MANUTENCAO") : nullptr;
        cbcontrato_->setVisible(contratos && contratos->asString() == QLatin1String("2"));
    }

    void liga_opcoes() {
        // The three listings act as one choice; none left ticks "Todos os Títulos".
        const std::vector<QCheckBox*> listar{cbtodos_, cbabertos_, cbpagos_};
        for (QCheckBox* cb : listar) {
            connect(cb, &QCheckBox::toggled, this, [this, cb, listar](bool marcado) {
                if (!marcado) {
                    if (!cbtodos_->isChecked() && !cbabertos_->isChecked() &&
                        !cbpagos_->isChecked()) {
                        cbtodos_->setChecked(true);
                    }
                    return;
                }
                for (QCheckBox* outro : listar) {
                    if (outro != cb) {
                        outro->setChecked(false);
                    }
                }
                // The payment account and form filter payments: offered with "Títulos Pagos" only.
                for (QCheckBox* f : {cbfiltrar_conta_, cbfiltrar_forma_}) {
                    // The two payment filters are cleared before they may be hidden, otherwise a
                    // hidden box could stay ticked. setChecked emits toggled but not clicked, so
                    // marcaFiltro is called here to bring the filter's row in line with its box.
                    if (f->isChecked()) {
                        f->setChecked(false);
                        marcaFiltro(f);
                    }
                    f->setVisible(cb == cbpagos_);
                }
                // Sets the phone option from the listing alone; mostra_telefone is the rule that
                // also weighs the date basis, and it runs on changes of the basis, of the document
                // and on clearing.
                cbtelefone_->setVisible(cb == cbabertos_);
            });
        }
        // The groupings act as one choice; none left ticks "Nenhum", and "Dia" stays until another.
        for (QCheckBox* cb : agrupar_) {
            connect(cb, &QCheckBox::toggled, this, [this, cb](bool marcado) {
                if (marcado) {
                    for (QCheckBox* outro : agrupar_) {
                        if (outro != cb) {
                            outro->setChecked(false);
                        }
                    }
                    // A monthly total needs a date to place titles in months. If the date filter
                    // is off, it is switched on with the due date as basis; if it is already on,
                    // the user's basis is kept.
                    if (cb == agrupar_[2] && !cbfiltrar_data_->isChecked()) {
                        cbfiltrar_data_->setChecked(true);
                        marcaFiltro(cbfiltrar_data_);
                        escolhe_vencimento();
                    }
                    return;
                }
                // Reached when a box was unticked. If another grouping is ticked, this was a
                // switch between two of them and nothing remains to be done.
                for (QCheckBox* outro : agrupar_) {
                    if (outro->isChecked()) {
                        return;
                    }
                }
                (cb == agrupar_[3] ? cb : agrupar_[0])->setChecked(true);
            });
        }
        // clicked fires for the user's action and not for setChecked, so the due date is proposed
        // when the user ticks the filter, and code that ticks it has to call escolhe_vencimento
        // itself, as the monthly grouping does.
        connect(cbfiltrar_data_, &QCheckBox::clicked, this, [this](bool marcado) {
            if (marcado) {
                escolhe_vencimento();
            }
        });
        // toggled is used here because the date filter can also be unticked by code, and the
        // monthly total cannot stand without it. Unticking that grouping in turn makes the
        // grouping handler tick "Nenhum".
        connect(cbfiltrar_data_, &QCheckBox::toggled, this, [this](bool marcado) {
            if (!marcado) {
                agrupar_[2]->setChecked(false);
            }
        });
        // This box, the one that hides interest and the phone box untick one another by pairs. The
        // handlers act when a box is ticked and do nothing when it is unticked, so the changes do
        // not chase each other in a loop.
        connect(cbcalcular_, &QCheckBox::toggled, this, [this](bool marcado) {
            if (marcado) {
                cbsem_juros_->setChecked(false);
            }
        });
        connect(cbsem_juros_, &QCheckBox::toggled, this, [this](bool marcado) {
            if (marcado) {
                cbtelefone_->setChecked(false);
            }
        });
        connect(cbtelefone_, &QCheckBox::toggled, this, [this](bool marcado) {
            if (marcado) {
                cbsem_juros_->setChecked(false);
            }
        });
        // The basis (and the document) couple the listings; the basis Limpar blanks is put back.
        connect(cbfiltro_, &QComboBox::currentIndexChanged, this, [this](int indice) {
            // Going from a real basis to none is what a clearing looks like, so the old basis is
            // saved before base_ is overwritten. A second change to -1 finds base_ already at -1
            // and leaves the saved value alone.
            if (indice < 0 && base_ >= 0) {
                base_antes_limpar_ = base_;
            }
            base_ = indice;
        });
        // Qt calls slots in the order they were connected. The handler that updates base_ is
        // connected above, so a slot attached to the same combo from here on, and the phone rule
        // it may call, already sees the new basis.
        const OpcoesDataTitulos opcoes = opcoes_data_titulos(*this, kRecebimento, false);
        liga_opcoes_data(opcoes, [this] { mostra_telefone(); });
        // opcoes is a local of this method, so the handler keeps a copy of it; a reference would
        // dangle once liga_opcoes returns.
        connect(cbdocumento_, &QComboBox::currentIndexChanged, this, [this, opcoes] {
            atualiza_opcoes_data(opcoes);
            mostra_telefone();
        });
    }

    void escolhe_vencimento() {
        cbfiltro_->setCurrentIndex(kVencimento);
        // The due date was chosen on purpose, so a basis saved by an earlier clearing is dropped;
        // otherwise the next limpa_membro would put that old one back over it.
        base_antes_limpar_ = -1;
    }

    void mostra_telefone() {
        // With the due date the phone option shows for whatever listing is ticked; with the
        // emission date it needs "Títulos em Aberto"; with the receipt date, or with no basis, it
        // is hidden.
        cbtelefone_->setVisible((base_ == kEmissao && cbabertos_->isChecked()) ||
                                base_ == kVencimento);
    }

    // The column the date filter reads: the payment's own date only for the payments listing.
    QString coluna_data_filtro() const {
        // I.DATA_PAGAMENTO exists just in the payments query, which is why the default branch
        // tests pagos_. The monthly totals, where pagos_ is false, fall to the title's last
        // payment date even if "Títulos Pagos" is ticked.
        switch (base_) {
            case kEmissao:
                return QStringLiteral("R.EMISSAO");
            case kVencimento:
                return QStringLiteral("R.VENCIMENTO");
            default:
                return pagos_ ? QStringLiteral("I.DATA_PAGAMENTO")
                              : QStringLiteral("R.ULTIMA_DATA_PAGAMENTO");
        }
    }

    bool agrupa_cliente() const { return agrupar_[1]->isChecked(); }
    bool agrupa_dia() const { return agrupar_[3]->isChecked(); }
    bool numerica() const { return marcada(QStringLiteral("cbordem_numerica")); }

    // The day a titles listing groups on: the due date, the emission date, or (a receipt basis
    // with the titles listed) the last payment.
    const char* dia_titulos() const {
        // The group of the page must break on the same day as this one. relatorio_titulos repeats
        // the choice with the field names, including the emission date when no basis is set; if
        // one of them changes and the other does not, a day would be split into several groups.
        if (base_ == kVencimento) {
            return "R.VENCIMENTO";
        }
        return base_ == kRecebimento ? "R.ULTIMA_DATA_PAGAMENTO" : "R.EMISSAO";
    }
    const char* dia_pagamentos() const {
        // The payments' counterpart. Here the payment date is the fallback, for the receipt basis
        // as well as for no basis, and the group in relatorio_pagamentos follows the same rule.
        return base_ == kEmissao      ? "R.EMISSAO"
               : base_ == kVencimento ? "R.VENCIMENTO"
                                      : "I.DATA_PAGAMENTO";
    }

    // Groupings only drop repeated rows: every selected column, the grouping key first.
    std::string agrupamento(const std::vector<ColunaSelecionada>& colunas) const {
        if (!agrupa_cliente() && !agrupa_dia()) {
            return {};
        }
        std::vector<std::string> chave;
        if (agrupa_cliente()) {
            chave = pagos_ ? std::vector<std::string>{"I.CLIENTE", "CL.NOME", "CL.CNPJ_CPF"}
                           : std::vector<std::string>{"R.CLIENTE", "CL.NOME"};
        } else {
            // The customer has priority if both tests hold; by day the key is the single column on
            // which the page breaks.
            chave = {pagos_ ? dia_pagamentos() : dia_titulos()};
        }
        std::string sql = "\n GROUP BY ";
        for (const std::string& c : chave) {
            sql += c + ", ";
        }
        bool primeira = true;
        for (const ColunaSelecionada& c : colunas) {
            // A key already written at the front is skipped in the tail. Grouping titles by
            // customer gives "GROUP BY R.CLIENTE, CL.NOME, R.CAIXA, R.DOCUMENTO, R.NUMERO" and so
            // on, with the customer and the name left out of the rest.
            if (std::find(chave.begin(), chave.end(), c.expressao) != chave.end()) {
                continue;
            }
            sql += std::string(primeira ? "" : ", ") + c.expressao;
            primeira = false;
        }
        return sql;
    }

    // The head of the order: customer and name (in the order asked) and the date, arranged by the
    // grouping; `cliente` is the listing's customer column.
    std::string cabeca_ordem(const std::string& cliente, const std::string& data) const {
        // The grouped pages break when the customer or the day changes from one row to the next,
        // so that key has to lead the order. With due date and alphabetical order, grouping by day
        // gives "R.VENCIMENTO, CL.NOME, R.CLIENTE", and by customer "CL.NOME, R.CLIENTE,
        // R.VENCIMENTO".
        const std::string pessoa = numerica() ? cliente + ", CL.NOME" : "CL.NOME, " + cliente;
        if (agrupa_dia()) {
            return data + ", " + pessoa;
        }
        // Without a grouping the numeric order starts at the date and leaves the customer out of
        // the head altogether; the alphabetical order goes on to name, customer and date.
        if (!agrupa_cliente() && numerica()) {
            return data;
        }
        return pessoa + ", " + data;
    }

    std::string ordenacao() const {
        const bool grupo = agrupa_cliente() || agrupa_dia();
        if (!pagos_) {
            const bool v = base_ == kVencimento;
            // The columns after the head settle ties in a fixed way. Ungrouped, numeric and by
            // emission, the clause reads "ORDER BY R.EMISSAO, R.CAIXA, R.DOCUMENTO" and continues
            // to R.NUMERO.
            std::string sql =
                "\n ORDER BY " +
                cabeca_ordem("R.CLIENTE", agrupa_dia() ? dia_titulos()
                                          : v          ? "R.VENCIMENTO"
                                                       : "R.EMISSAO") +
                ", R.CAIXA, R.DOCUMENTO, R.NUMERO_DOCUMENTO, R.SERIE, R.PARCELA, R.NUMERO";
            if (grupo) {
                // The date that is not the basis joins the tail. With the due date as basis that
                // is R.EMISSAO; otherwise it is R.VENCIMENTO.
                sql += std::string(", ") + (v ? "R.EMISSAO" : "R.VENCIMENTO") +
                       ", R.VALOR, R.REFERENCIA, R.OBSERVACAO, R.SALDO, R.ULTIMA_DATA_PAGAMENTO, "
                       "CL.CLI_NAO_COBRAR_JUROS_MENSAL";
            }
            return sql;
        }
        std::string sql =
            "\n ORDER BY " + cabeca_ordem("I.CLIENTE", dia_pagamentos()) +
            ", I.CAIXA, I.DOCUMENTO, R.NUMERO_DOCUMENTO, I.SERIE, I.PARCELA, I.SEQ, I.NUMERO";
        if (grupo) {
            // The tail names the dates that the head has not used: by emission it adds the due and
            // payment dates, by due date the emission and payment dates, and by payment date the
            // emission and due dates.
            sql +=
                base_ == kEmissao ? ", R.VENCIMENTO, R.REFERENCIA, R.OBSERVACAO, I.DATA_PAGAMENTO"
                : base_ == kVencimento ? ", R.EMISSAO, R.REFERENCIA, R.OBSERVACAO, I.DATA_PAGAMENTO"
                                       : ", R.EMISSAO, R.VENCIMENTO, R.REFERENCIA, R.OBSERVACAO";
            sql +=
                ", I.VALOR_PAGO, I.JUROS_PAGO, I.DESCONTO_CONCEDIDO, I.FORMA_PAGAMENTO, "
                "FP.DESCRICAO";
        }
        return sql;
    }

    Layout escolhe_layout() const {
        // The tests run from the strongest choice to the weakest: monthly total, payments, day,
        // customer, and last the ungrouped pages. "Não Listar Juros" therefore changes the layout
        // just for an ungrouped listing of titles, and there it wins over the phone.
        if (mensal_) {
            return Layout::qr_total_mensal;
        }
        const bool telefone = cbtelefone_->isChecked();
        if (pagos_) {
            return agrupa_dia()       ? Layout::qr_dia_pago
                   : agrupa_cliente() ? Layout::qr_cliente_pago
                                      : Layout::qr_pago;
        }
        if (agrupa_dia()) {
            return Layout::qr_dia;
        }
        if (agrupa_cliente()) {
            return telefone ? Layout::qr_cliente_telefone : Layout::qr_cliente;
        }
        return cbsem_juros_->isChecked() ? Layout::qr_sem_juros
               : telefone                ? Layout::qr_telefone
                                         : Layout::qr;
    }

    std::unique_ptr<report::Report> relatorio_titulos(int papel) {
        // The shared pieces are put together per layout and the value columns are added after the
        // switch, so the cases differ just in how they describe the title.
        const std::vector<ColunaRelatorio> caixa_doc{texto("Cx", "R_CAIXA", 22),
                                                     texto("Doc", "R_DOCUMENTO", 22)};
        const std::vector<ColunaRelatorio> numero{
            texto("Número", "R_NUMERO_DOCUMENTO", 50, Align::Right),
            texto("Parc", "R_PARCELA", 24, Align::Right)};
        const std::vector<ColunaRelatorio> datas{texto("Emissão", "R_EMISSAO", 52),
                                                 texto("Vencto", "R_VENCIMENTO", 52)};
        const ColunaRelatorio cliente = texto("Cliente", "R_CLIENTE", 40, Align::Right);
        const ColunaRelatorio telefone = texto("Telefone", "CL_FONE_01", 70);
        const ColunaRelatorio referencia = texto("Referência", "R_REFERENCIA", 180);
        std::vector<ColunaRelatorio> colunas;
        switch (layout_) {
            case Layout::qr:
                colunas = junta(junta(junta(caixa_doc, numero), datas),
                                {cliente, texto("Nome do Cliente", "CL_NOME", 155)});
                break;
            case Layout::qr_sem_juros:
                colunas = junta(junta(junta(caixa_doc, numero), datas),
                                {cliente, texto("Nome do Cliente", "CL_NOME", 250)});
                break;
            case Layout::qr_telefone:
                colunas = junta(junta(numero, datas),
                                {cliente, texto("Nome do Cliente", "CL_NOME", 135), telefone});
                break;
            case Layout::qr_cliente:
                colunas = junta(junta(junta(caixa_doc, numero), datas), {referencia});
                break;
            case Layout::qr_cliente_telefone:
                colunas = junta(junta(numero, datas),
                                {texto("Referência", "R_REFERENCIA", 150), telefone});
                break;
            default: {
                // One date column, the one the groups do not break on.
                const ColunaRelatorio outra =
                    base_ == kVencimento ? texto("Emissão", "R_EMISSAO", 52)
                    : base_ == kEmissao  ? texto("Vencto", "R_VENCIMENTO", 52)
                                         : texto("Venc.", "R_VENCIMENTO", 52);
                colunas = junta(junta(caixa_doc, numero), {outra, cliente});
                if (cbtelefone_->isChecked()) {
                    // The name and the phone take 135 + 70 = 205 units, the same as the wider name
                    // in the other branch, so the day layout keeps its width with or without the
                    // phone.
                    colunas = junta(colunas, {texto("Nome do Cliente", "CL_NOME", 135), telefone});
                } else {
                    colunas.push_back(texto("Nome do Cliente", "CL_NOME", 205));
                }
            }
        }
        colunas = junta(colunas, colunas_juros(layout_ != Layout::qr_sem_juros));
        auto r = forms::pagina_padrao(colunas, false, papel, QStringLiteral("Parcelas"));
        forms::colunas_duas_linhas(*r);
        // The groups are added after the page exists because they attach to its columns, and the
        // cheque list comes after the customer group because it extends the footer band which that
        // group creates.
        if (layout_ == Layout::qr_cliente || layout_ == Layout::qr_cliente_telefone) {
            grupo_cliente(*r, colunas, "R_CLIENTE", QStringLiteral("Parcelas"));
            if (layout_ == Layout::qr_cliente) {
                lista_cheques(*r);
            }
        } else if (layout_ == Layout::qr_dia) {
            grupo_dia(*r, colunas,
                      base_ == kVencimento    ? "R_VENCIMENTO"
                      : base_ == kRecebimento ? "R_ULTIMA_DATA_PAGAMENTO"
                                              : "R_EMISSAO",
                      QStringLiteral("Parcelas"));
        }
        return r;
    }

    // A customer's group: its code, name and CNPJ/CPF on top; its count, name and sums at its foot.
    static void grupo_cliente(report::Report& r, const std::vector<ColunaRelatorio>& colunas,
                              const char* campo, const QString& contagem) {
        GrupoRelatorio g;
        g.nome = QStringLiteral("cliente");
        // A new group starts when this field changes between rows. It relies on ordenacao having
        // placed the rows of one customer together.
        g.campo = QLatin1String(campo);
        g.cabecalho = {texto("", campo, 50, Align::Right), texto("", "CL_NOME", 330),
                       texto("", "CL_CNPJ_CPF", 150)};
        g.rotulo = [](report::Context& c) {
            return c.text(QStringLiteral("CL_NOME")) + QStringLiteral(" ==>");
        };
        g.contagem = contagem;
        forms::agrupa_pagina(r, colunas, g);
    }

    static void grupo_dia(report::Report& r, const std::vector<ColunaRelatorio>& colunas,
                          const char* campo, const QString& contagem) {
        GrupoRelatorio g;
        g.nome = QStringLiteral("dia");
        g.campo = QLatin1String(campo);
        g.cabecalho = {texto("", campo, 80)};
        g.rotulo = [](report::Context&) { return kTotalGeral; };
        // The word printed with the number of rows in the group: "Parcelas" for titles,
        // "Pagamentos" for payments.
        g.contagem = contagem;
        forms::agrupa_pagina(r, colunas, g);
    }

    std::unique_ptr<report::Report> relatorio_pagamentos(int papel) {
        const ColunaRelatorio doc = texto("Doc", "I_DOCUMENTO", 25);
        const ColunaRelatorio parc = texto("Parc", "I_PARCELA", 25, Align::Right);
        const ColunaRelatorio numero = texto("Número", "R_NUMERO_DOCUMENTO", 55, Align::Right);
        const ColunaRelatorio emissao = texto("Emissão", "R_EMISSAO", 55);
        const ColunaRelatorio vencto = texto("Vencto", "R_VENCIMENTO", 55);
        const ColunaRelatorio pagto = texto("Data Pagto", "I_DATA_PAGAMENTO", 58);
        const std::vector<ColunaRelatorio> valores{dinheiro("Juros", "I_JUROS_PAGO", 60),
                                                   dinheiro("Desconto", "I_DESCONTO_CONCEDIDO", 60),
                                                   dinheiro("Valor Pago", "I_VALOR_PAGO", 70)};
        const ColunaRelatorio usuario = texto("Usuário", "NOME_USUARIO", 110);
        std::vector<ColunaRelatorio> colunas;
        // Landscape is the default for payments, which need more columns; the customer layout
        // turns it off because the customer moves to the group header and the columns left add up
        // to 698 units.
        bool paisagem = true;
        if (layout_ == Layout::qr_pago) {
            colunas = {doc,
                       numero,
                       parc,
                       emissao,
                       vencto,
                       texto("Cliente", "I_CLIENTE", 45, Align::Right),
                       texto("Nome do Cliente", "CL_NOME", 195),
                       texto("Forma de Pagto", "FP_DESCRICAO", 115),
                       dinheiro("Valor Título", "R_VALOR", 70),
                       pagto};
            colunas = junta(colunas, valores);
            // The last column serves two uses of equal width, 110: the CNPJ/CPF when it was asked
            // for, otherwise the user who recorded the payment.
            colunas.push_back(cbcnpj_->isChecked() ? texto("CNPJ/CPF", "CL_CNPJ_CPF", 110)
                                                   : usuario);
        } else if (layout_ == Layout::qr_cliente_pago) {
            paisagem = false;
            colunas = {texto("Doc", "I_DOCUMENTO", 22),
                       texto("Número", "R_NUMERO_DOCUMENTO", 48, Align::Right),
                       texto("Parc", "I_PARCELA", 24, Align::Right),
                       texto("Emissão", "R_EMISSAO", 52),
                       texto("Vencto", "R_VENCIMENTO", 52),
                       texto("Referência", "R_REFERENCIA", 120),
                       texto("Forma Pagamento", "FP_DESCRICAO", 90),
                       texto("Data Pagto", "I_DATA_PAGAMENTO", 52),
                       dinheiro("Juros", "I_JUROS_PAGO", 50),
                       dinheiro("Desconto", "I_DESCONTO_CONCEDIDO", 50),
                       dinheiro("Valor Pago", "I_VALOR_PAGO", 60),
                       texto("Usuário", "NOME_USUARIO", 78)};
        } else {
            // The two dates that are not the key.
            const ColunaRelatorio pg = texto("Pagto", "I_DATA_PAGAMENTO", 58);
            // The day heads the group, so its column would repeat it on each line. By emission the
            // line shows payment and due date, by due date emission and payment, by receipt
            // emission and due date. With no basis the group is the payment date, and the line
            // shows emission and payment.
            const std::pair<ColunaRelatorio, ColunaRelatorio> datas =
                base_ == kEmissao       ? std::pair{pg, vencto}
                : base_ == kVencimento  ? std::pair{emissao, pg}
                : base_ == kRecebimento ? std::pair{emissao, vencto}
                                        : std::pair{emissao, pg};
            colunas = {doc,
                       numero,
                       parc,
                       datas.first,
                       datas.second,
                       texto("Cliente", "I_CLIENTE", 45, Align::Right),
                       texto("Nome do Cliente", "CL_NOME", 220),
                       texto("Forma de Pagto", "FP_DESCRICAO", 130)};
            colunas = junta(colunas, valores);
            colunas.push_back(usuario);
        }
        auto r = forms::pagina_padrao(colunas, paisagem, papel, QStringLiteral("Pagamentos"));
        if (layout_ == Layout::qr_pago) {
            // A payment of a revenue entry's title shows the entry's document.
            r->band(QStringLiteral("detalhe")).beforePrint = [](report::Band& b,
                                                                report::Context& c) {
                // The element is one object reused for all the lines, so the field is set on both
                // outcomes: a line with document "RT" switches it to RE_DOCUMENTO, and the next
                // ordinary line has to switch it back to R_NUMERO_DOCUMENTO.
                b.element(QStringLiteral("qrdr_numero_documento")).field =
                    c.value(QStringLiteral("I_DOCUMENTO")).toString() == QLatin1String("RT")
                        ? QStringLiteral("RE_DOCUMENTO")
                        : QStringLiteral("R_NUMERO_DOCUMENTO");
            };
        } else if (layout_ == Layout::qr_cliente_pago) {
            grupo_cliente(*r, colunas, "I_CLIENTE", QStringLiteral("Pagamentos"));
        } else {
            grupo_dia(*r, colunas,
                      base_ == kEmissao      ? "R_EMISSAO"
                      : base_ == kVencimento ? "R_VENCIMENTO"
                                             : "I_DATA_PAGAMENTO",
                      QStringLiteral("Pagamentos"));
        }
        return r;
    }

    // The customer's received cheques under its footer: seven columns, one line per cheque,
    // written as single lines (a wrapped text costs far more to lay out); a customer without any
    // gets a footer 25 pixels high.
    void lista_cheques(report::Report& r) {
        using namespace report;
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        const Font detalhe{QStringLiteral("Arial"), 6.75};
        struct ColunaCheque {
            const char* titulo;
            double x, largura;
            Align alinhamento;
        };
        static const ColunaCheque colunas[] = {
            {"Nome do Banco", 0, 100, Align::Left}, {"N° Cheque", 105, 60, Align::Right},
            {"Emissão", 170, 58, Align::Left},      {"Vencto", 230, 58, Align::Left},
            {"Valor", 290, 70, Align::Right},       {"Nome do Titular", 370, 190, Align::Left},
            {"Status", 565, 120, Align::Left},
        };
        // The headings start at 22 and are 12 high, ending at 34, so the first cheque line sits
        // just below them at 35.
        constexpr double kTopoLinhas = 35;
        constexpr double kAlturaLinha = 10;
        Band& rod = r.band(QStringLiteral("rodape_cliente"));
        for (int i = 0; i < 7; ++i) {
            const ColunaCheque& c = colunas[i];
            rod.add(Element::label(QStringLiteral("qrlcheque%1").arg(i), {c.x, 22, c.largura, 12},
                                   QString::fromUtf8(c.titulo), negrito, c.alinhamento));
        }
        // Marks where the permanent elements end. Whatever is appended after this count belongs to
        // one customer's cheques, so a permanent element must be added to the band before this
        // line.
        const std::size_t fixos = rod.elements.size();
        Band& fim =
            r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_cliente_fim"), 13, rod.group);
        auto anterior = rod.beforePrint;
        // The callback already on the band is kept and called first, so that the group's own work
        // on the footer is not lost when this one takes its place.
        rod.beforePrint = [this, anterior, &fim, fixos, detalhe](Band& b, Context& c) {
            if (anterior) {
                anterior(b, c);
            }
            // The band serves one customer after another. Cutting it back to the permanent
            // elements removes the previous customer's lines, which would otherwise print again
            // under the next one.
            b.elements.resize(fixos);
            const auto it = cheques_.find(c.value(QStringLiteral("R_CLIENTE")).toInt());
            const bool tem = it != cheques_.end();
            for (int i = 0; i < 7; ++i) {
                // The headings are permanent elements, so they are hidden or shown for each
                // customer instead of being removed.
                b.element(QStringLiteral("qrlcheque%1").arg(i)).visible = tem;
            }
            fim.visible = tem;
            if (!tem) {
                b.height = 25;
                return;
            }
            double y = kTopoLinhas;
            for (const ChequeCliente& ch : it->second) {
                const QString* textos[] = {&ch.banco, &ch.numero,  &ch.emissao, &ch.vencimento,
                                           &ch.valor, &ch.titular, &ch.status};
                for (int i = 0; i < 7; ++i) {
                    b.add(Element::label(QString(),
                                         {colunas[i].x, y, colunas[i].largura, kAlturaLinha},
                                         *textos[i], detalhe, colunas[i].alinhamento));
                }
                y += kAlturaLinha;
            }
            // The height follows the number of cheques: three lines run from 35 to 65 and give 67.
            b.height = y + 2;
        };
    }

    // Read once for the whole report, by customer, with the date and status the listing asks.
    void le_cheques() {
        cheques_.clear();
        std::string sql = kChequesClientes;
        // Of the code filters, the customer's is the one that applies to cheques here. With others
        // in use, cheques of customers outside the report may be read too; they remain unprinted
        // because the footer looks up just its own customer.
        if (parametros().count("CLIENTE")) {
            sql += "\n   AND CH.CLIENTE = :CLIENTE";
        }
        if (cbfiltrar_data_->isChecked()) {
            // Cheques have no receipt date among the columns used here, so a basis other than
            // emission filters them by due date.
            sql += base_ == kEmissao
                       ? "\n   AND CH.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL"
                       : "\n   AND CH.VENCIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL";
        }
        if (cbabertos_->isChecked()) {
            sql += "\n   AND CH.STATUS IN (:STATUS_PENDENTE, :STATUS_DEPOSITO, :STATUS_DEVOLVIDO)";
        }
        sql += "\n ORDER BY CH.CLIENTE, CH.VENCIMENTO, CH.NUMERO_CHEQUE";
        auto st = prepara(sql);
        // The three status parameters exist in the statement just when open titles are listed;
        // setting them without this test would address parameters that the SQL does not have.
        if (st->hasParam("STATUS_PENDENTE")) {
            st->param("STATUS_PENDENTE") = QStringLiteral("Pendente");
            st->param("STATUS_DEPOSITO") = QStringLiteral("Depósito Pendente");
            st->param("STATUS_DEVOLVIDO") = QStringLiteral("Devolvido");
        }
        st->execute();
        while (st->next()) {
            ChequeCliente ch;
            // The bank is cut to 15 characters and the holder to 25, because the footer prints
            // single lines in columns of fixed width.
            ch.banco = st->field(1).asString().left(15);
            ch.numero = st->field(2).asString();
            ch.valor = ui::formataNumero(st->field(3).asDouble(), kDinheiro);
            ch.emissao = ui::formataData(st->field(4).asDate());
            ch.vencimento = ui::formataData(st->field(5).asDate());
            ch.titular = st->field(6).asString().left(25);
            ch.status = st->field(7).asString();
            // A customer's list is created by its first cheque, so a customer without cheques has
            // no entry, which is the test the footer uses. The rows arrive by due date and number
            // and are kept in that order.
            cheques_[st->field(0).asInteger()].push_back(std::move(ch));
        }
    }

    // Month by month: the titles' value, paid and balance by the year and month of the basis date.
    void monta_total_mensal() {
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Dados. Aguarde..."));
        try {
            // The stored interest belongs to one set of filters, so it is emptied before the new
            // run; left in place, a month seen earlier would answer with figures of the previous
            // filters.
            juros_mes_.clear();
            define_tabela_mensal(tbtemp_mes_);
            const QString coluna = base_ == kEmissao ? QStringLiteral("R.EMISSAO")
                                   : base_ == kVencimento
                                       ? QStringLiteral("R.VENCIMENTO")
                                       : QStringLiteral("R.ULTIMA_DATA_PAGAMENTO");
            // juros_do_mes builds its date range on this same column while printing. Keeping it
            // here makes sure a month's detail covers the titles that were summed under that
            // month.
            coluna_mes_ = coluna;
            db::ClientDataSet& q = query1();
            auto st = prepara(QString::fromLatin1(kTotalMensal).arg(coluna).toStdString() + "\n" +
                              filtro_relatorio.toStdString() + "\n GROUP BY 1, 2\n ORDER BY 1, 2");
            st->execute();
            q.openStatement(std::move(st), 200);
            q.fetchAll();
            for (q.first(); !q.eof(); q.next()) {
                if (q.field(0).isNull()) {
                    continue;  // no date to put the titles in a month
                }
                acrescenta_mes(tbtemp_mes_, q.field(0).asInteger(), q.field(1).asInteger(),
                               q.field(2).asFloat(), q.field(3).asFloat());
            }
            tbtemp_mes_.first();
        } catch (...) {
            // The progress bar is closed on both ways out, and the exception then goes on to the
            // caller unchanged.
            finaliza_barra_progresso();
            throw;
        }
        finaliza_barra_progresso();
    }

    // The interest of the month's open titles, and their balance.
    std::pair<double, double> juros_do_mes(int ano, int mes) {
        const auto chave = std::make_pair(ano, mes);
        // The detail band may ask for the same month more than once, for example when the report
        // is prepared again, so the result is kept by year and month and the query runs on the
        // first request.
        if (const auto it = juros_mes_.find(chave); it != juros_mes_.end()) {
            return it->second;
        }
        const QDate inicio(ano, mes, 1);
        defineParametro("MES_INICIAL", inicio);
        // The last day comes from stepping to the next month and back one day, which handles month
        // lengths and leap years: for February 2024, 1 February becomes 1 March and then 29
        // February.
        defineParametro("MES_FINAL", inicio.addMonths(1).addDays(-1));
        auto st =
            prepara(std::string(kTitulosMes) + "\n" + filtro_relatorio.toStdString() + "\n  AND " +
                    coluna_mes_.toStdString() + " BETWEEN :MES_INICIAL AND :MES_FINAL");
        st->execute();
        double juros = 0;
        double saldo = 0;
        while (st->next()) {
            const double s = st->field(5).asDouble();
            // Settled titles, and those with a negative balance, add neither interest nor balance.
            if (s <= 0) {
                continue;
            }
            // An exempt customer's title is still counted in the balance; its rate is set to zero
            // so that it brings no interest. A negative grace period is treated as zero days.
            const bool isento = st->field(2).asString() == QLatin1String("2");
            juros +=
                calcula_juros_titulo(s, st->field(4).asDate(), st->field(3).asDate(), termos_.hoje,
                                     isento ? 0.0 : termos_.taxa, std::max(0, termos_.carencia))
                    .juros_atual;
            saldo += arredonda_valor(s, 2);
        }
        // Balances are rounded title by title, while the interest is added up first and rounded to
        // cents here. The rounded pair is stored and returned in one step.
        return juros_mes_[chave] = {arredonda_valor(juros, 2), arredonda_valor(saldo, 2)};
    }

    std::unique_ptr<report::Report> relatorio_mensal(int papel) {
        using namespace report;
        const std::vector<ColunaRelatorio> colunas{texto("Ano", "ANO", 50, Align::Center),
                                                   texto("Mês", "MES", 110),
                                                   dinheiro("Valor", "VALOR", 110),
                                                   dinheiro("Valor Pago", "VALOR_PAGO", 110),
                                                   dinheiro("Juros Pago", "JUROS_MES", 100, false),
                                                   dinheiro("Saldo", "SALDO_MES", 110, false)};
        auto r = forms::pagina_padrao(colunas, false, papel);
        Band& det = r->band(QStringLiteral("detalhe"));
        for (const char* nome : {"qrdjuros_mes", "qrdsaldo_mes"}) {
            // The two fields are emptied so that the elements print the text set by the callback
            // below and do not look for values in the rows.
            det.element(QLatin1String(nome)).field.clear();
        }
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        Band& resumo = r->band(QStringLiteral("resumo"));
        // The left edge of the interest column: the widths of year, month, value and paid value,
        // 50 + 110 + 110 + 110 = 380. The balance total starts 100 further on, the width of the
        // interest column. A change of column widths has to be repeated here.
        const double x = 50 + 110 + 110 + 110;
        resumo.add(Element::label(QStringLiteral("qrtjuros_mes"), {x, 4, 96, 13}, {}, negrito,
                                  Align::Right));
        resumo.add(Element::label(QStringLiteral("qrtsaldo_mes"), {x + 100, 4, 106, 13}, {},
                                  negrito, Align::Right));
        // The totals are set to zero when a print begins, after the callback that was already
        // there, so that a pass that stopped before the summary leaves nothing behind for this
        // one.
        r->beforePrint = [anterior = r->beforePrint, this](Context& c) {
            anterior(c);
            total_juros_ = 0;
            total_saldo_ = 0;
        };
        det.beforePrint = [this](Band& b, Context& c) {
            double juros = 0;
            // Without the interest calculation the balance is the sum brought by the monthly query
            // and the interest stays at zero; with it, both figures are replaced by those of the
            // month's open titles. SEQ holds the month's number, while MES is the text shown.
            double saldo = c.value(QStringLiteral("SALDO")).toDouble();
            if (termos_.calcular) {
                const auto [j, s] = juros_do_mes(c.value(QStringLiteral("ANO")).toInt(),
                                                 c.value(QStringLiteral("SEQ")).toInt());
                juros = j;
                saldo = s;
            }
            b.element(QStringLiteral("qrdjuros_mes")).text = ui::formataNumero(juros, kDinheiro);
            b.element(QStringLiteral("qrdsaldo_mes")).text =
                ui::formataNumero(saldo + juros, kDinheiro);
            // The balance is added without interest although the line prints it with interest. A
            // month with balance 1000 and interest 30 shows 1030 and adds 30 and 1000; the summary
            // joins the two sums, so the interest enters the final balance once.
            total_juros_ += juros;
            total_saldo_ += saldo;
        };
        resumo.beforePrint = [this](Band& b, Context&) {
            b.element(QStringLiteral("qrtjuros_mes")).text =
                ui::formataNumero(total_juros_, kDinheiro);
            b.element(QStringLiteral("qrtsaldo_mes")).text =
                ui::formataNumero(total_saldo_ + total_juros_, kDinheiro);
            // Printed: the next run starts from nothing.
            total_juros_ = 0;
            total_saldo_ = 0;
        };
        return r;
    }

    // The widget pointers do not own anything: Qt deletes the widgets together with their parents
    // in the window.
    QCheckBox* cbfiltrar_data_ = nullptr;
    QComboBox* cbfiltro_ = nullptr;
    QCheckBox* cbtodos_ = nullptr;
    QCheckBox* cbabertos_ = nullptr;
    QCheckBox* cbpagos_ = nullptr;
    QCheckBox* cbfiltrar_conta_ = nullptr;
    QCheckBox* cbfiltrar_forma_ = nullptr;
    QCheckBox* cbfiltrar_documento_ = nullptr;
    QComboBox* cbdocumento_ = nullptr;
    bancario::TaxaJurosRelatorio taxa_juros_;
    QCheckBox* cbcalcular_ = nullptr;
    QLineEdit* edttaxa_ = nullptr;
    QLabel* lbtaxa_ = nullptr;
    QCheckBox* cbconvenio_ = nullptr;
    QCheckBox* cbcontrato_ = nullptr;
    QCheckBox* cbcnpj_ = nullptr;
    QCheckBox* cbsem_juros_ = nullptr;
    QCheckBox* cbtelefone_ = nullptr;
    std::vector<QCheckBox*> agrupar_;  // Nenhum, Cliente, Total Mensal, Dia

    bool documentos_lidos_ = false;
    // The chosen basis, equal to the combo's index, or -1 for none. It is kept in step by the
    // combo's handler, and by hand where the signals are blocked.
    int base_ = -1;
    // Holds the basis between the moment a clearing empties the combo and the moment limpa_membro
    // restores it; -1 means there is nothing to restore.
    int base_antes_limpar_ = -1;
    double taxa_ = 0;
    bool mensal_ = false;
    bool pagos_ = false;
    Layout layout_ = Layout::qr;
    TermosJurosTitulo termos_;
    // Owned here because the report keeps just a pointer to it: it has to live until the printing
    // is over, and done releases it.
    std::unique_ptr<LinhasJurosTitulo> juros_;
    std::unordered_map<int, std::vector<ChequeCliente>> cheques_;
    db::ClientDataSet tbtemp_mes_;
    // Declared after the table it reads, so that it is destroyed before it.
    std::unique_ptr<report::RowSource> linhas_mes_;
    QString coluna_mes_;
    // Interest and balance by year and month, valid for the filters of the current run.
    std::map<std::pair<int, int>, std::pair<double, double>> juros_mes_;
    double total_juros_ = 0;
    double total_saldo_ = 0;
};

}  // namespace receber_cliente_detalhado

// Registers the name and title with a function that builds the window, so no window exists until
// that function is called; the unique_ptr hands its ownership to the caller.
void registra_contas_receber_por_cliente_detalhado() {
    using namespace receber_cliente_detalhado;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_contas_receber_por_cliente_detalhado>(pai);
    });
}

}  // namespace zx::relatorios_financeiros
