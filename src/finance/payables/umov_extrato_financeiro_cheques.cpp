/*
 * Builds two lookup windows over the cheques of one account, received and issued, from a single
 * dialog class driven by a constant description of each list. The description supplies the
 * columns, joins, search modes, messages and printed layout; the class adds the account filter,
 * the row colours and the print. The account and the filter word come from shared variables that
 * the opener must set before the window is created, since they are copied at construction. The
 * same filter text and parameters serve the grid and the printed report, so both show the same
 * cheques.
 */
#include "finance/payables/umov_extrato_financeiro_cheques.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/consulta_cheques.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "sales/botao_janela.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

#include <utility>
#include <vector>

namespace zx::pagar {
namespace cheques_extrato {

using report::Align;

// What tells the two lists apart.
struct Lista {
    // The two instances fill this struct by position, so a field added or moved here must be added
    // or moved in both initialisers.
    QString tela;
    QString titulo;
    // Also decides the filter: condicao_filtro compares this name to choose between the issued and
    // the received states.
    const char* tabela;
    // The select list without the SELECT word, shared by the grid and the print. A dataset column
    // named in grade or impressas has to appear here.
    const char* colunas;
    // Starts with a space because it is glued straight after the column list when the print builds
    // its SQL.
    const char* origem;
    const char* descricao;  // the first search box's column in the dataset
    std::vector<forms::ColunaConsulta> grade;
    std::vector<forms::ModoPesquisa> modos;
    QString nenhum;              // "Selecionar" on an empty list
    QString tela_cheque, titulo_cheque;
    QString tela_relatorio, titulo_relatorio_janela;
    QString titulo_impresso, rotulo_conta;
    std::vector<forms::ColunaRelatorio> impressas;
};

// The due-date search both lists share; they differ only in how cheques of the same day are
// ordered. The tie-break comes twice, as SQL columns and as dataset fields, and the two must name
// the same columns in the same order.
forms::ModoPesquisa vencimento(const char* desempate, const char* desempate_campo) {
    auto m = forms::modo_pesquisa("cbdata_vencimento", "Pesquisar pela Data Vencimento ( F4 )", Qt::Key_F4,
                                  "CH.VENCIMENTO", "VENCIMENTO", desempate, desempate_campo, 10);
    // The search text is asked for as a date, because VENCIMENTO is compared as one.
    m.tipo_prompt = QStringLiteral("ftDate");
    return m;
}

// Built on the first call and kept for the whole run, so references and pointers to it stay valid
// in the windows and in the screen registry. NUMERO_CHEQUE is selected twice: as CADASTRO for the
// grid and under its own name for the print. NUMERO is a different value, the one that identifies
// the record.
const Lista& recebidos() {
    static const Lista l{
        QStringLiteral("frmmov_extrato_financeiro_cheque_recebido"),
        QStringLiteral("Consulta dos Cheques dos Clientes"),
        "MOV_CHEQUE_RECEBIDO",
        "CH.EMPRESA, CH.NUMERO_CHEQUE AS CADASTRO, CH.NUMERO, CH.CLIENTE, CH.NOME_CLIENTE, CH.TITULAR, CH.BANCO, "
        "CAST(B.NOME AS VARCHAR(50)) AS NOME_BANCO, CH.AGENCIA, CH.NUMERO_CONTA, CH.NUMERO_CHEQUE, CH.EMISSAO, "
        "CH.VENCIMENTO, CH.VALOR, CH.STATUS, CH.CONTA, CAST(CO.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CONTA",
        " FROM MOV_CHEQUE_RECEBIDO CH LEFT JOIN CAD_BANCO B ON B.CADASTRO = CH.BANCO "
        "LEFT JOIN CAD_CONTA CO ON CO.EMPRESA = CH.EMPRESA AND CO.CADASTRO = CH.CONTA",
        "NOME_CLIENTE",
        {{"NOME_CLIENTE", QStringLiteral("Nome do Cliente"), 200},
         {"TITULAR", QStringLiteral("Nome do Títular do Cheque"), 200},
         {"NOME_BANCO", QStringLiteral("Nome do Banco"), 130},
         {"CADASTRO", QStringLiteral("Nº Cheque"), 70},
         {"VENCIMENTO", QStringLiteral("Vencto"), 70},
         {"VALOR", QStringLiteral("Valor"), 80, true, QStringLiteral(",0.00")},
         {"STATUS", QStringLiteral("Status"), 110}},
        {forms::modo_pesquisa("cbcliente", "Pesquisar pelo Cliente ( F2 )", Qt::Key_F2, "CH.NOME_CLIENTE", "NOME_CLIENTE",
                              "CH.VENCIMENTO, CH.NUMERO", "VENCIMENTO;NUMERO", 80),
         forms::modo_pesquisa("cbtitular", "Pesquisar pelo Títular ( F3 )", Qt::Key_F3, "CH.TITULAR", "TITULAR",
                              "CH.VENCIMENTO, CH.NUMERO", "VENCIMENTO;NUMERO", 80),
         vencimento("CH.NOME_CLIENTE, CH.NUMERO", "NOME_CLIENTE;NUMERO")},
        QStringLiteral("Nenhum Cheque Recebido foi Selecionado. Verifique..."),
        QStringLiteral("frmmov_cheque_recebido"),
        QStringLiteral("Lançamento dos Cheques Recebidos"),
        QStringLiteral("frmrel_cheque_recebido"),
        QStringLiteral("Relatório dos Cheques Recebidos"),
        QStringLiteral("Relatório dos Cheques Recebidos"),
        QStringLiteral("Conta ==>"),
        {{QStringLiteral("Número"), "NUMERO", 50, Align::Right},
         {QStringLiteral("Emissão"), "EMISSAO", 60},
         {QStringLiteral("Valor"), "VALOR", 70, Align::Right, QStringLiteral(",0.00"), true},
         {QStringLiteral("Vencto"), "VENCIMENTO", 60},
         {QStringLiteral("Nº Cheque"), "NUMERO_CHEQUE", 60, Align::Right},
         {QStringLiteral("Banco"), "BANCO", 40, Align::Right},
         {QStringLiteral("Nome do Titular"), "TITULAR", 170},
         {QStringLiteral("Cliente"), "CLIENTE", 45, Align::Right},
         {QStringLiteral("Nome do Cliente"), "NOME_CLIENTE", 170}}};
    return l;
}

// Same lifetime as the received list. The supplier's name comes from a join, so its search runs on
// FO.NOME while the dataset calls it NOME_FORNECEDOR. The joins are LEFT so that a cheque without
// a supplier, or with an unknown account, still shows.
const Lista& emitidos() {
    static const Lista l{
        QStringLiteral("frmmov_extrato_financeiro_cheque_emitido"),
        QStringLiteral("Consulta dos Cheques Emitidos"),
        "MOV_CHEQUE_EMITIDO",
        "CH.EMPRESA, CH.NUMERO_CHEQUE AS CADASTRO, CH.NUMERO, CH.CONTA, CAST(CO.DESCRICAO AS VARCHAR(50)) AS "
        "DESCRICAO_CONTA, CH.FORNECEDOR, CAST(FO.NOME AS VARCHAR(80)) AS NOME_FORNECEDOR, CH.DESTINATARIO, "
        "CH.NUMERO_CHEQUE, CH.EMISSAO, CH.VENCIMENTO, CH.VALOR, CH.REFERENCIA, CH.STATUS",
        " FROM MOV_CHEQUE_EMITIDO CH LEFT JOIN CAD_PESSOA FO ON FO.CADASTRO = CH.FORNECEDOR "
        "LEFT JOIN CAD_CONTA CO ON CO.EMPRESA = CH.EMPRESA AND CO.CADASTRO = CH.CONTA",
        "NOME_FORNECEDOR",
        {{"NOME_FORNECEDOR", QStringLiteral("Nome do Fornecedor"), 200},
         {"DESTINATARIO", QStringLiteral("Nome do Destinatário"), 200},
         {"CADASTRO", QStringLiteral("Nº Cheque"), 70},
         {"EMISSAO", QStringLiteral("Emissão"), 70},
         {"VENCIMENTO", QStringLiteral("Vencto"), 70},
         {"REFERENCIA", QStringLiteral("Referência"), 150},
         {"VALOR", QStringLiteral("Valor"), 80, true, QStringLiteral(",0.00")}},
        {forms::modo_pesquisa("cbfornecedor", "Pesquisar pelo Fornecedor ( F2 )", Qt::Key_F2, "FO.NOME",
                              "NOME_FORNECEDOR", "CH.VENCIMENTO, CH.NUMERO", "VENCIMENTO;NUMERO", 80),
         forms::modo_pesquisa("cbdestinatario", "Pesquisar pelo Destinatário ( F3 )", Qt::Key_F3, "CH.DESTINATARIO",
                              "DESTINATARIO", "CH.VENCIMENTO, CH.NUMERO", "VENCIMENTO;NUMERO", 80),
         vencimento("FO.NOME, CH.NUMERO", "NOME_FORNECEDOR;NUMERO")},
        QStringLiteral("Nenhum Cheque Emitido foi Selecionado. Verifique..."),
        QStringLiteral("frmmov_cheque_emitido"),
        QStringLiteral("Lançamento dos Cheques Emitidos"),
        QStringLiteral("frmrel_cheque_emitido"),
        QStringLiteral("Relatório dos Cheques Emitidos"),
        QStringLiteral("Relatório dos Cheques Emitidos (Não Compensados)"),
        QStringLiteral("Conta Bancária ==>"),
        {{QStringLiteral("Número"), "NUMERO", 50, Align::Right},
         {QStringLiteral("Emissão"), "EMISSAO", 60},
         {QStringLiteral("Valor"), "VALOR", 70, Align::Right, QStringLiteral(",0.00"), true},
         {QStringLiteral("Nome do Fornecedor"), "NOME_FORNECEDOR", 170},
         {QStringLiteral("Vencto"), "VENCIMENTO", 60},
         {QStringLiteral("Nº Cheque"), "NUMERO_CHEQUE", 60, Align::Right},
         {QStringLiteral("Código"), "FORNECEDOR", 45, Align::Right},
         {QStringLiteral("Nome do Destinatário"), "DESTINATARIO", 170}}};
    return l;
}

// Starts from the general cheque lookup and replaces what differs: the description field, the
// columns and the search modes.
forms::DeclaracaoConsulta declaracao_lista(const Lista& l) {
    forms::DeclaracaoConsulta c = receber::declaracao_consulta_cheques(l.tela, l.titulo, l.tabela);
    c.campo_descricao = l.descricao;
    // Takes the title of the first grid column, so that column must be the one named in descricao.
    // For the received list both are NOME_CLIENTE, titled "Nome do Cliente".
    c.titulo_descricao = l.grade.front().titulo;
    c.colunas = l.grade;
    c.modos = l.modos;
    return c;
}

// One window for either list. It keeps a reference to its Lista, which must outlive it.
class ListaChequesExtrato : public receber::ConsultaCheques {
public:
    ListaChequesExtrato(const Lista& l, QWidget* pai)
        : receber::ConsultaCheques(declaracao_lista(l), l.colunas, l.origem, 2, pai), l_(l) {
        // Copied once, so a window opened from here that changes conta_selecionada does not move
        // this list to another account.
        conta_ = conta_selecionada;
        auto* linha = new QHBoxLayout;
        linha->addStretch();
        linha->addWidget(botao_janela(this, "btnimprimir", QStringLiteral("Imprimir"), [this] { btnimprimirClick(); }));
        linha->addWidget(botao_janela(this, "btnrelatorio", QStringLiteral("Relatório"), [this] {
            abre_tela_ou_avisa(l_.tela_relatorio, l_.titulo_relatorio_janela, this);
            // The opened window may have put its own title in the shared variable; this puts the
            // list's title back.
            titulo_tela_atual = windowTitle();
        }));
        corpo()->addLayout(linha);
    }

protected:
    // The account's cheques in the list's states; the account is a parameter.
    std::string condicao_filtro() const override {
        // Wrapping the literal in std::string compares the characters; comparing two const char*
        // would compare addresses.
        if (l_.tabela == std::string("MOV_CHEQUE_EMITIDO")) {
            return "CH.CONTA = :CONTA AND CH.STATUS = 'Pendente'";
        }
        // The filter word is written without the accent, while the status stored in the table has
        // it.
        if (filtro_lista_ == QLatin1String("DEPOSITO PENDENTE")) {
            return "CH.CONTA = :CONTA AND CH.STATUS = 'Depósito Pendente'";
        }
        // The parentheses matter: the print appends this after "CH.EMPRESA = :EMPRESA AND", and
        // without them the OR would bring in bounced cheques of any account and company.
        return "CH.CONTA = :CONTA AND (CH.STATUS = 'Pendente' OR CH.STATUS = 'Cheque s/ Fundo')";
    }
    // The two overloads bind the same :CONTA for the two kinds of query object. A parameter added
    // to condicao_filtro has to be bound in both.
    void parametros_filtro(db::Provider& p) const override { p.param("CONTA") = conta_; }
    void parametros_filtro(db::Statement& st) const override { st.param("CONTA") = conta_; }

    // Bounced cheques are written in red and the rest in black. The issued list filters on
    // 'Pendente' alone, so its rows stay black.
    void coresLinha(const std::function<QString(const char*)>& valor, QColor& texto, QColor&) const override {
        texto = valor("STATUS") == QLatin1String("Cheque s/ Fundo") ? QColor(Qt::red) : QColor(Qt::black);
    }

    // A chosen cheque opens its entry window; the list stays open as it was.
    void aposSelecionar() override {
        // Set before the empty test, so the window also stays open when there was nothing to
        // choose.
        fica_aberta_ = true;
        db::ClientDataSet& ds = dataSet();
        if (ds.isEmpty()) {
            mostra_mensagem(l_.nenhum);
            grade()->setFocus();
            return;
        }
        // The entry window is told the record's NUMERO, not the number printed on the cheque.
        numero_documento = ds.fieldByName("NUMERO").asInteger();
        abre_tela_ou_avisa(l_.tela_cheque, l_.titulo_cheque, this);
        titulo_tela_atual = windowTitle();
    }

    // The flag works once: the first close request after a selection is swallowed and clears it,
    // and the next one closes the window as usual.
    void done(int resultado) override {
        if (fica_aberta_) {
            fica_aberta_ = false;
            return;
        }
        receber::ConsultaCheques::done(resultado);
    }

private:
    // Every cheque of the list, not only the packets the grid has read so far, so that the
    // printed total is the account's.
    void btnimprimirClick() {
        // A provider and dataset of its own leave the grid's position and search order untouched.
        db::Provider provider(dm->Firebird, l_.tabela);
        const std::string filtro = condicao_filtro();
        provider.setSql("SELECT " + std::string(l_.colunas) + l_.origem + " WHERE CH.EMPRESA = :EMPRESA AND " + filtro +
                        " ORDER BY CH.NUMERO");
        provider.param("EMPRESA") = empresa_atual;
        parametros_filtro(provider);
        db::ClientDataSet linhas;
        linhas.setProvider(&provider);
        // -1 asks for all rows in one packet.
        linhas.setPacketRecords(-1);
        linhas.open();
        if (linhas.isEmpty()) {
            mostra_mensagem(QStringLiteral("Não existem dados a serem exibidos no relatório. Verifique a sua seleção..."));
            grade()->setFocus();
            return;
        }
        mostra_destino(this);
        titulo_tela_atual = windowTitle();
        const int destino = contador_linhas_impressao;
        // mostra_destino leaves the choice in contador_linhas_impressao; a value other than 1, 2
        // or 3 ends the print with nothing emitted.
        if (destino != 1 && destino != 2 && destino != 3) {
            return;
        }
        // Read from the current row; the filter allows one account, so the rows all carry the same
        // description.
        QString descricao = linhas.fieldByName("DESCRICAO_CONTA").asString();
        titulo_relatorio = l_.titulo_impresso;
        // The label, the code and the description are parallel texts, each entry ended by a
        // carriage return. Account 5 named CAIXA gives "Conta ==>", "5" and " - CAIXA" on the
        // received list.
        rotulos_filtro_relatorio = l_.rotulo_conta + QLatin1Char('\r');
        complemento_filtro_relatorio = QString::number(conta_) + QLatin1Char('\r');
        valores_filtro_relatorio = QStringLiteral(" - ") + descricao + QLatin1Char('\r');
        consulta_em_andamento = true;
        auto r = forms::pagina_padrao(l_.impressas, false, papel_relatorio_tipo, QStringLiteral("Cheques"));
        auto fonte = forms::linhas_relatorio(linhas);
        // The report and the job take plain pointers; r, fonte and linhas belong to this method
        // and live until it returns.
        r->source = fonte.get();
        report::Job job;
        job.reports = {r.get()};
        job.clock = [] { return relogio(); };
        forms::emite_relatorio(std::move(job), destino, titulo_relatorio, this);
        consulta_em_andamento = false;
    }

    const Lista& l_;
    int conta_ = 0;
    QString filtro_lista_ = filtro_relatorio.trimmed();
    bool fica_aberta_ = false;
};

}  // namespace cheques_extrato

// Call once at start-up, before a window asks for either list by name.
void registra_listas_cheques_extrato() {
    using namespace cheques_extrato;
    for (const Lista* l : {&recebidos(), &emitidos()}) {
        // The lambda captures the pointer by value. The loop variable is gone when a window is
        // created later, but the static Lista it points to is not.
        registerScreen(l->tela, l->titulo, [l](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<ListaChequesExtrato>(*l, pai);
        });
    }
}

}  // namespace zx::pagar
