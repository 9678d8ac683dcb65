/*
 * Runs the two windows that settle cheques of one bank account, deposited cheques to release and
 * issued cheques to clear, from a single class driven by a DeclaracaoListaCheques. The user picks
 * an account, filtra() loads its cheques by state, and the action or Alterar writes the chosen row
 * through gravaCheque and reads the list again. The declaration supplies the SQL, states, columns
 * and texts, so they must agree with each other. The account is held in the global
 * conta_selecionada and the sort order in indice_, and both survive a reload.
 */
#include "finance/banking/ciclo_cheque_lista.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace zx::bancario {

// The base class reads `d` before it is moved into d_, and provCheques_ reads d_.tipo afterwards.
// Members are initialised in declaration order, so d_ has to be declared ahead of provCheques_.
JanelaListaCheques::JanelaListaCheques(QWidget* pai, DeclaracaoListaCheques d)
    : JanelaCicloCheque(pai, d.tela, d.titulo, d.tipo), d_(std::move(d)), provCheques_(dm->Firebird, tabela_cheque(d_.tipo)) {
    conta_selecionada = 0;
    provCheques_.setSql(d_.sql);
    preparaCheque(provCheques_, cheques_);
    // Comes before montaFrame because it creates the two buttons passed there; called the other
    // way round, null pointers would be passed.
    montaTela();
    montaFrame({btnacao_, btnalterar_}, btnacao_, [this] {
        if (selecionaConta()) {
            filtra();
        }
    });
}

// Deleted here by hand because the grid shows cheques_ through its model. Left to the base
// destructor, which deletes child widgets, it would go after cheques_ had already been destroyed.
// The fields are silenced first, as removing the grid can move the focus.
JanelaListaCheques::~JanelaListaCheques() {
    silenciaCampos();
    delete grade_;
}

void JanelaListaCheques::montaTela() {
    auto* corpo = new QVBoxLayout(this);
    auto* cab = new QGridLayout;
    // Same order as the columns after CADASTRO in selecionaConta(), which fills the boxes by
    // position. Adding or moving a field means changing that SELECT too.
    const std::pair<const char*, const char*> campos[] = {{"edtdescricao", "Descrição da Conta Bancária"},
                                                          {"edtnome_contato", "Contato"},
                                                          {"edtfone", "Fone"},
                                                          {"edtfax", "Fax"},
                                                          {"edtagencia", "Agência"},
                                                          {"edtnumero_conta", "Nº Conta"}};
    int col = 0;
    for (const auto& [nome, rotulo] : campos) {
        QLineEdit* e = edit_nomeado(this, nome, true);
        cabecalho_.push_back(e);
        cab->addWidget(new QLabel(QString::fromUtf8(rotulo), this), 0, col);
        cab->addWidget(e, 1, col++);
    }
    corpo->addLayout(cab);
    corpo->addWidget(new QLabel(QStringLiteral("( F11 ) Selecionar outra Conta Bancária"), this));

    auto* linhaRadios = new QHBoxLayout;
    escolhas_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        radios_[i] = new QRadioButton(d_.legendas[i], this);
        radios_[i]->setObjectName(QString::fromLatin1(d_.radios[i]));
        // A click on a radio leaves the keyboard focus where it was.
        radios_[i]->setFocusPolicy(Qt::NoFocus);
        // The id is the position, and filtra() reads it as a state: 0 pending, 1 done, 2 all. The
        // declaration's radios and legends must keep that order.
        escolhas_->addButton(radios_[i], i);
        linhaRadios->addWidget(radios_[i]);
    }
    radios_[0]->setChecked(true);
    // idClicked comes from clicks and not from setChecked(), which is why the shortcuts and Limpar
    // call filtra() themselves.
    connect(escolhas_, &QButtonGroup::idClicked, this, [this](int) { executa([this] { filtra(); }); });
    corpo->addLayout(linhaRadios);

    grade_ = nova_grade_titulos("dbcheque", this);
    grade_->setObjectName(d_.tipo == TipoCheque::Recebido ? QStringLiteral("dbcheque_recebido")
                                                          : QStringLiteral("dbcheque_emitido"));
    modelo_ = new ModeloOrdemAzul(cheques_, grade_);
    modelo_->defineColunas(d_.colunas);
    const QString pendente = d_.pendente;
    modelo_->corLinha = [this, pendente](int linha) {
        return modelo_->valor(linha, "STATUS").asString().trimmed() == pendente ? QColor() : QColor(128, 0, 128);
    };
    ui::ligaGrade(grade_, modelo_);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { executa([this, coluna] { ordena(coluna); }); });
    connect(grade_, &QTableView::doubleClicked, this, [this] {
        // The handler is called directly, not through the button, so the button's enabled state
        // has to be tested here to respect the save right.
        if (btnacao_->isEnabled()) {
            executa([this] { btnacaoClick(); });
        }
    });
    corpo->addWidget(grade_);

    auto* botoes = new QHBoxLayout;
    btnacao_ = botao(d_.botao_acao, d_.acao, [this] { btnacaoClick(); });
    btnalterar_ = botao("btnalterar", QStringLiteral("Alterar"), [this] { btnalterarClick(); });
    botoes->addWidget(btnacao_);
    botoes->addWidget(btnalterar_);
    // Goes back to the pending cheques of the same account; the chosen sort order stays.
    botoes->addWidget(botao("btnlimpar", QStringLiteral("Limpar"), [this] {
        radios_[0]->setChecked(true);
        filtra();
    }));
    botoes->addWidget(botao("btnsair", QStringLiteral("Sair"), [this] { reject(); }));
    corpo->addLayout(botoes);

    for (int i = 0; i < 3; ++i) {
        // The function key codes are consecutive, so i = 0, 1, 2 gives F7, F8 and F9, as the
        // legends say.
        defineTecla(Qt::Key_F7 + i, [this, i] {
            radios_[i]->setChecked(true);
            filtra();
        });
    }
    defineTecla(Qt::Key_F11, [this] {
        // The right to the screen is checked again before another account is shown. On refusal the
        // close is queued with a zero timer, so that this key handler returns before the dialog is
        // rejected.
        if (!verifica_privilegio_tela(dm->Firebird, objectName(), windowTitle())) {
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        // Sets the buttons from the save right as it stands after the check.
        habilitaAcoes();
        if (selecionaConta()) {
            filtra();
        }
    });
    defineTecla(
        Qt::Key_H,
        [this] {
            // The history filter is built from the current row, so there must be one.
            if (cheques_.active() && !cheques_.isEmpty()) {
                filtro_relatorio = monta_filtro_historico_registro(cheques_);
                abre(QStringLiteral("frmcons_historico_sistema"));
            }
        },
        Qt::ControlModifier);
    // Binds Ctrl+Delete to an empty action, so the combination does nothing in this window.
    defineTecla(Qt::Key_Delete, [] {}, Qt::ControlModifier);
    defineTecla(Qt::Key_Return, [this] {
        // Enter on the grid acts on the current row; elsewhere, or while the action is disabled,
        // it moves to the next field.
        if (focusWidget() == grade_ && btnacao_->isEnabled()) {
            btnacaoClick();
        } else {
            focusNextChild();
        }
    });
}

// Asks for an account and fills the header. Without a choice it queues the closing of the window
// and returns false, also when F11 was pressed with a list already showing, so callers must not go
// on to filtra() then.
bool JanelaListaCheques::selecionaConta() {
    const int conta = consultaConta(QString());
    if (conta < 1) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return false;
    }
    db::Statement st(dm->Firebird,
                     "SELECT CADASTRO, DESCRICAO, NOME_CONTATO, FONE, FAX, AGENCIA, NUMERO_CONTA FROM CAD_CONTA "
                     "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CODIGO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CODIGO") = conta;
    st.execute();
    const bool achou = st.next();
    for (std::size_t i = 0; i < cabecalho_.size(); ++i) {
        // Field 0 is CADASTRO, hence the + 1: box 2, edtfone, takes field 3, FONE. If the account
        // is not found the boxes are emptied.
        cabecalho_[i]->setText(achou ? st.field(static_cast<int>(i) + 1).asString() : QString());
    }
    st.close();
    conta_selecionada = conta;
    // Each new account starts sorted by due date. This works because both declarations have a
    // VENCIMENTO column, from which filtra() builds the index.
    indice_ = "IDXVENCIMENTO";
    return true;
}

// Reloads the list for the current account, state and sort order. It is also the way back after a
// save, whether committed or refused.
void JanelaListaCheques::filtra() {
    inicia_barra_progresso(0, d_.progresso);
    // Drops an edit still pending, such as the one left in the row by a refused save, before the
    // rows are closed.
    cheques_.cancel();
    cheques_.close();
    const int estado = escolhas_->checkedId();
    provCheques_.param("EVENTO") = d_.evento;
    provCheques_.param("EMPRESA") = empresa_atual;
    provCheques_.param("NUMERO") = db::Value();
    provCheques_.param("CONTA") = conta_selecionada;
    provCheques_.param("STATUS") = estado == 0 ? d_.pendente : estado == 1 ? d_.feito : QStringLiteral("Todos");
    cheques_.open();
    // One ascending index per column, named "IDX" and the column's field.
    int azul = -1;
    for (const ui::ColunaGrade& c : d_.colunas) {
        cheques_.addIndex("IDX" + c.campo, c.campo);
        // Finds which column to mark as sorted; if indice_ matches none of them, azul stays -1.
        if (indice_ == "IDX" + c.campo) {
            azul = modelo_->colunaDoCampo(c.campo);
        }
    }
    cheques_.setIndexName(indice_);
    ui::FonteDados::avisaMudanca(cheques_);
    modelo_->pintaOrdem(azul);
    cheques_.first();
    finaliza_barra_progresso();
    // With the focus on the grid, Enter acts on the current row straight away.
    grade_->setFocus();
}

// `coluna` is the header's logical index, used as a position in d_.colunas. In the release window
// column 6 is VALOR, giving "IDXVALOR", one of the indexes filtra() created. The rows are sorted
// in place, without another query.
void JanelaListaCheques::ordena(int coluna) {
    indice_ = "IDX" + d_.colunas.at(static_cast<std::size_t>(coluna)).campo;
    cheques_.setIndexName(indice_);
    ui::FonteDados::avisaMudanca(cheques_);
    modelo_->pintaOrdem(coluna);
}

bool JanelaListaCheques::linhaEscolhida() {
    // A row whose NUMERO is 0 counts as no selection.
    if (!cheques_.active() || cheques_.isEmpty() || cheques_.fieldByName("NUMERO").asInteger() == 0) {
        mostra_mensagem(d_.sem_linha);
        grade_->setFocus();
        return false;
    }
    return true;
}

// Asks for a date in the generic query dialog, which is set up and answered through globals.
// `data` is written only when the result is true.
bool JanelaListaCheques::pedeData(QDate& data) {
    // Cleared first so that the text of an earlier query is not read as this answer.
    texto_retorno.clear();
    tipo_campo_consulta = QStringLiteral("ftDate");
    tamanho_campo_consulta = 0;
    titulo_campo_consulta = d_.titulo_data;
    mostra_consulta(this);
    // The dialog is opened directly and not through abre(), so this window's caption and rights
    // have to be restored here.
    restaura_tela(dm->Firebird, *this);
    const auto lida = ui::leData(texto_retorno.trimmed());
    if (!lida) {
        mostra_mensagem(d_.titulo_data + QStringLiteral(" não Informado ou Inválido. Verifique..."));
        grade_->setFocus();
        return false;
    }
    // The issue date itself is accepted: for a cheque issued on 10 May, 9 May is refused and 10
    // May passes. EMISSAO must therefore be in the SELECT even where the grid does not show it, as
    // in the release window.
    if (*lida < cheques_.fieldByName("EMISSAO").asDate()) {
        mostra_mensagem(d_.titulo_data + QStringLiteral(" não pode ser Menor que a Data da Emissão do Cheque. Verifique..."));
        return false;
    }
    data = *lida;
    return true;
}

// Moves the chosen cheque from the pending to the done state with a date. The state is tested
// twice: here on the loaded row, for a quick answer, and in gravaCheque on the stored row, which
// may have changed since the list was read.
void JanelaListaCheques::btnacaoClick() {
    if (!linhaEscolhida()) {
        return;
    }
    const QString nome = cheques_.fieldByName(d_.coluna_nome).asString();
    if (cheques_.fieldByName("STATUS").asString().trimmed() == d_.feito) {
        mostra_mensagem(d_.prefixo_nome + nome + d_.ja_feito);
        grade_->setFocus();
        return;
    }
    QDate data;
    if (!pedeData(data)) {
        return;
    }
    // Changes just the loaded row. The required state below is still the pending one, because
    // gravaCheque compares it with what the database holds.
    cheques_.edit();
    cheques_.fieldByName("STATUS") = d_.feito;
    cheques_.fieldByName(d_.coluna_data) = data;
    try {
        gravaCheque(cheques_, {d_.pendente}, [this, nome](const QString& estado, const QString&) {
            // Quotes the name read from the list and not the stored one passed in, so the message
            // names the cheque the user picked, even if its row is gone.
            return mensagem_estado_cheque(d_.tipo, nome, estado, d_.verbo, {d_.pendente});
        });
    } catch (const Abort&) {
        // Told already; the list is read again.
    }
    // Reached after a commit and after a refusal alike, so the list shows the stored state again.
    filtra();
}

// Corrects the date of a cheque already settled; STATUS is left as it is. The row is accepted here
// unless it is pending, and gravaCheque then insists that the stored state is the done one.
void JanelaListaCheques::btnalterarClick() {
    if (!linhaEscolhida()) {
        return;
    }
    const QString nome = cheques_.fieldByName(d_.coluna_nome).asString();
    if (cheques_.fieldByName("STATUS").asString().trimmed() == d_.pendente) {
        mostra_mensagem(d_.prefixo_nome + nome + d_.alterar_pendente);
        return;
    }
    QDate data;
    // The password is asked for only once a valid date was given, since || stops at the first
    // failure.
    if (!pedeData(data) || !verifica_senha_prevencao(false)) {
        return;
    }
    cheques_.edit();
    cheques_.fieldByName(d_.coluna_data) = data;
    try {
        gravaCheque(cheques_, {d_.feito}, [this, nome](const QString& estado, const QString&) {
            return mensagem_estado_cheque(d_.tipo, nome, estado, QStringLiteral("Alterar"), {d_.feito});
        });
    } catch (const Abort&) {
        // Told already; the list is read again.
    }
    filtra();
}

// Builds both declarations. A new one needs the five parameters filtra() sets, and a SELECT
// holding NUMERO, EMISSAO, VENCIMENTO, STATUS, the name and date columns and whatever the grid
// lists.
std::vector<DeclaracaoListaCheques> declaracoes_lista_cheques() {
    const QString dinheiro = QStringLiteral(",0.00");
    std::vector<DeclaracaoListaCheques> v;
    DeclaracaoListaCheques r;
    r.tela = QStringLiteral("frmmov_cheque_recebido_deposito_liberacao");
    r.titulo = QStringLiteral("Liberação dos Cheques Depositados na Conta Bancária");
    r.tipo = TipoCheque::Recebido;
    r.sql = "SELECT EMPRESA, NUMERO, BANCO, NOME_BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, "
            "TITULAR, STATUS, DATA_DEPOSITO_LIBERADO FROM PRO_MOV_CHEQUE_RECEBIDO(:EVENTO, :EMPRESA, :NUMERO, :CONTA, :STATUS)";
    r.evento = QStringLiteral("Depósito");
    // These two texts are used as filter values, written to STATUS and compared with the stored
    // state, so they must match the database letter by letter.
    r.pendente = QStringLiteral("Depósito Pendente");
    r.feito = QStringLiteral("Depósito Liberado");
    r.radios = {"rbpendente", "rbliberado", "rbtodos"};
    r.legendas = {QStringLiteral("( F7 ) Exibir Somente os Pendentes"), QStringLiteral("( F8 ) Exibir Somente os Liberados"),
                  QStringLiteral("( F9 ) Exibir todos os Títulos")};
    r.colunas = {{"BANCO", QStringLiteral("Banco")},
                 {"NOME_BANCO", QStringLiteral("Nome do Banco")},
                 {"AGENCIA", QStringLiteral("Agência")},
                 {"NUMERO_CONTA", QStringLiteral("Nº Conta")},
                 {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque")},
                 {"VENCIMENTO", QStringLiteral("Vencto")},
                 {"VALOR", QStringLiteral("Valor"), dinheiro},
                 {"TITULAR", QStringLiteral("Razão Social / Nome do Titular")},
                 {"DATA_DEPOSITO_LIBERADO", QStringLiteral("Data Baixa")}};
    r.botao_acao = "btnliberar";
    r.acao = QStringLiteral("Liberar");
    r.verbo = QStringLiteral("Liberar");
    r.coluna_data = "DATA_DEPOSITO_LIBERADO";
    r.titulo_data = QStringLiteral("Data da Liberação");
    // Has to name a column of the SELECT above; btnacaoClick and btnalterarClick read the name for
    // their messages from it.
    r.coluna_nome = "TITULAR";
    r.progresso = QStringLiteral("Filtrando os Cheques Recebidos. Aguarde...");
    r.sem_linha = QStringLiteral("Nenhum Cheque Depositado foi Selecionado. Verifique...");
    r.prefixo_nome = QStringLiteral("O Cheque Depositado do Cliente ");
    r.ja_feito = QStringLiteral("\njá se encontra Liberado na Conta Bancária. Verifique...");
    r.alterar_pendente = QStringLiteral(
        " encontra-se em Depósito Pendente\nSomente é Possível alterar Cheques com Depósito Liberado. Verifique...");
    v.push_back(r);

    // Same shape for issued cheques, where the settled state is "Baixado" and the date goes to
    // DATA_BAIXA.
    DeclaracaoListaCheques e;
    e.tela = QStringLiteral("frmmov_cheque_emitido_baixa");
    e.titulo = QStringLiteral("Baixa dos Cheques Emitidos na Conta Bancária");
    e.tipo = TipoCheque::Emitido;
    e.sql = "SELECT EMPRESA, NUMERO, NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, DESTINATARIO, STATUS, DATA_BAIXA "
            "FROM PRO_MOV_CHEQUE_EMITIDO(:EVENTO, :EMPRESA, :NUMERO, :CONTA, :STATUS)";
    e.evento = QStringLiteral("Baixa");
    e.pendente = QStringLiteral("Pendente");
    e.feito = QStringLiteral("Baixado");
    e.radios = {"rbpendente", "rbbaixado", "rbtodos"};
    e.legendas = {QStringLiteral("( F7 ) Exibir Somente os Pendentes"), QStringLiteral("( F8 ) Exibir Somente os Baixados"),
                  QStringLiteral("( F9 ) Exibir todos os Títulos")};
    e.colunas = {{"NUMERO", QStringLiteral("Número")},
                 {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque")},
                 {"EMISSAO", QStringLiteral("Emissão")},
                 {"VENCIMENTO", QStringLiteral("Vencto")},
                 {"VALOR", QStringLiteral("Valor"), dinheiro},
                 {"DESTINATARIO", QStringLiteral("Razão Social / Nome do Destinatário")},
                 {"DATA_BAIXA", QStringLiteral("Data Baixa")}};
    e.botao_acao = "btnbaixar";
    e.acao = QStringLiteral("Baixar");
    e.verbo = QStringLiteral("Baixar");
    e.coluna_data = "DATA_BAIXA";
    e.titulo_data = QStringLiteral("Data da Baixa");
    e.coluna_nome = "DESTINATARIO";
    e.progresso = QStringLiteral("Filtrando os Cheques Emitidos. Aguarde...");
    e.sem_linha = QStringLiteral("Nenhum Cheque Emitido foi Selecionado. Verifique...");
    e.prefixo_nome = QStringLiteral("O Cheque Emitido p/ ");
    e.ja_feito = QStringLiteral("\njá se encontra Baixado na Conta Bancária. Verifique...");
    e.alterar_pendente = QStringLiteral(" encontra-se Pendente\nSomente é Possível alterar Cheques Baixados. Verifique...");
    v.push_back(e);
    return v;
}

void registra_telas_lista_cheques() {
    for (const DeclaracaoListaCheques& d : declaracoes_lista_cheques()) {
        // The declaration is captured by value because the vector is gone when the loop ends,
        // while the factory runs later, when the screen is opened. Each window receives its own
        // copy.
        registerScreen(d.tela, d.titulo, [d](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<JanelaListaCheques>(pai, d);
        });
    }
}

}  // namespace zx::bancario
