/*
 * Shows the statement of one cash or bank account with the totals its cheques bring, takes manual
 * debits and credits, and opens the document behind a line. Whatever picks an account (typed code,
 * lookup, arrows or clearing) ends in carrega_conta, which sets conta_, reopens the lines and
 * recomputes the totals. A manual line is written through a second dataset and appears when the
 * account is reloaded. Other windows exchange keys and answers with this one through process-wide
 * variables: they are filled before opening and read right after, and depois_da_janela then
 * restores the title and, where asked, the rights.
 */
#include "finance/payables/umov_extrato_financeiro.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "finance/receivables/aviso_extrato.h"
#include "finance/receivables/umov_contas_receber_vencimentos.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/botao_janela.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace zx::pagar {
namespace extrato {

// Besides registering the window, this name is the key to its privileges, used when it is shown
// and again in depois_da_janela.
const QString kTela = QStringLiteral("frmmov_extrato_financeiro");
const QString kTitulo = QStringLiteral("Extrato Financeiro ( Caixa / Banco )");
// The widest amount an account's box must show whole.
const QString kValorLargo = QStringLiteral("-99.999.999,99");

// The descending order is what makes reading in packets useful, since the first packet then holds
// the latest lines. SEQ settles ties: of two lines on one date, the higher number stands above.
const char* const kSqlLinhas = R"sql(SELECT EMPRESA, CONTA, SEQ, CAIXA, DOCUMENTO, CLIENTE, FORNECEDOR, NUMERO, SERIE,
       PARCELA, DATA, HISTORICO, REFERENCIA, DEBITO, CREDITO, SALDO
  FROM CAD_IT_CONTA
 WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA
 ORDER BY DATA DESC, SEQ DESC)sql";

// The manual line goes in alone; SEQ is left to the table's insert rule, so two workstations
// entering lines on one account never reach for the same number. Opened empty with FIRST 0,
// which reads none of the account lines.
const char* const kSqlLancamento = R"sql(SELECT FIRST 0 EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, CREDITO, SALDO
  FROM CAD_IT_CONTA)sql";

// One row of four sums, read by position in atualiza_totais_extrato: received cheques pending,
// without funds and awaiting deposit, then issued cheques pending. COALESCE turns the null that
// SUM gives over no rows into 0. RDB$DATABASE is Firebird's one-row table, so an account without
// cheques still yields a row.
const char* const kSqlCheques = R"sql(SELECT
  (SELECT COALESCE(SUM(VALOR), 0) FROM MOV_CHEQUE_RECEBIDO
    WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA AND STATUS = 'Pendente'),
  (SELECT COALESCE(SUM(VALOR), 0) FROM MOV_CHEQUE_RECEBIDO
    WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA AND STATUS = 'Cheque s/ Fundo'),
  (SELECT COALESCE(SUM(VALOR), 0) FROM MOV_CHEQUE_RECEBIDO
    WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA AND STATUS = 'Depósito Pendente'),
  (SELECT COALESCE(SUM(VALOR), 0) FROM MOV_CHEQUE_EMITIDO
    WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA AND STATUS = 'Pendente')
  FROM RDB$DATABASE)sql";

// A copy of the account as it was when read. saldo does not follow later postings, so code that
// has changed the account must load it again.
struct Conta {
    int cadastro = 0;
    QString descricao, agencia, numero_conta;
    double saldo = 0;
};

// The SQL must name EMPRESA and CADASTRO and select the five columns read below. When no account
// matches, the result is an empty optional, not a Conta full of zeros.
std::optional<Conta> le_conta(const char* sql, int codigo) {
    db::Statement st(dm->Firebird, sql);
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    if (!st.next()) {
        return std::nullopt;
    }
    Conta c;
    c.cadastro = st.fieldByName("CADASTRO").asInteger();
    c.descricao = st.fieldByName("DESCRICAO").asString();
    c.agencia = st.fieldByName("AGENCIA").asString();
    c.numero_conta = st.fieldByName("NUMERO_CONTA").asString();
    c.saldo = st.fieldByName("SALDO").asDouble();
    return c;
}

// condicao becomes part of the SQL text, so the callers give fixed clauses and leave the code to
// the bound parameter. FIRST 1 takes effect after the clause's ORDER BY, which is what turns a
// range into the nearest neighbour.
std::optional<Conta> le_conta_onde(const char* condicao, int codigo) {
    const std::string sql =
        std::string("SELECT FIRST 1 CADASTRO, DESCRICAO, AGENCIA, NUMERO_CONTA, SALDO FROM CAD_CONTA ") + condicao;
    return le_conta(sql.c_str(), codigo);
}

std::optional<Conta> busca_conta(int codigo) {
    return le_conta_onde("WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO", codigo);
}
// With accounts 1, 4 and 9, code 4 gives 1. The code need not exist: 3 gives 1 as well. Code 1 has
// nothing before it and gives an empty result.
std::optional<Conta> busca_conta_anterior(int codigo) {
    return le_conta_onde("WHERE EMPRESA = :EMPRESA AND CADASTRO < :CADASTRO ORDER BY CADASTRO DESC", codigo);
}
// With accounts 1, 4 and 9, code 4 gives 9 and code 9 gives nothing. The ascending order is
// needed, or FIRST 1 could answer 9 for code 1.
std::optional<Conta> busca_conta_seguinte(int codigo) {
    return le_conta_onde("WHERE EMPRESA = :EMPRESA AND CADASTRO > :CADASTRO ORDER BY CADASTRO", codigo);
}
std::optional<Conta> busca_primeira_conta() {
    // One above the lowest 32-bit integer, so the account following it is the one with the lowest
    // code.
    return busca_conta_seguinte(-2147483647);
}

// Back-dating counts as allowed on the exact text "2"; an absent column, a null or another value
// keeps the date locked. preparaData and btngravarClick both ask here, so the box and the save
// follow one rule.
bool retroativo_permitido() {
    db::Field* f = dm->qryempresa.findField("LANCAMENTO_RETROATIVO_IT_CONTA");
    return f && !f->isNull() && f->asString() == QLatin1String("2");
}

class Tfrmmov_extrato_financeiro : public ui::Janela {
public:
    explicit Tfrmmov_extrato_financeiro(QWidget* pai)
        : ui::Janela(pai), dspit_conta_(dm->Firebird, "CAD_IT_CONTA"), dsplancamento_(dm->Firebird, "CAD_IT_CONTA") {
        setObjectName(kTela);
        setWindowTitle(kTitulo);
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        baixa_gravada = false;
        dspit_conta_.setSql(kSqlLinhas);
        cdsit_conta_.setProvider(&dspit_conta_);
        // The newest page shows at once; older lines come as the grid scrolls to them.
        cdsit_conta_.setPacketRecords(50);
        dsplancamento_.setSql(kSqlLancamento);
        cdslancamento_.setProvider(&dsplancamento_);
        monta_tela();
        // What depends on rights waits until the window is shown: the first function asks for the
        // privilege, the second makes the window ready. The account lookup comes last because it
        // is a window of its own, and the date, the warning and the focus should be in place
        // behind it.
        verificaAoMostrar([this] { return verifica_privilegio_tela(dm->Firebird, kTela, kTitulo); },
                          [this] {
                              btngravar_->setEnabled(permite_gravar_tela);
                              preparaData();
                              mostra_aviso_fluxo();
                              edtcodigo_->setFocus();
                              consulta_conta();
                          });
    }

    ~Tfrmmov_extrato_financeiro() override {
        // An exception leaving a destructor would end the process, so the closing runs inside
        // limpa_sem_falha.
        limpa_sem_falha([this] {
            cdsit_conta_.close();
            cdslancamento_.close();
            libera_memoria_processo();
        });
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (exclusao_ignorada(grade_, alvo, evento)) {
            return true;
        }
        // A table view receives its mouse events on the viewport, so a comparison with grade_
        // itself would not match. Returning true keeps the view from handling the double click
        // too.
        if (evento->type() == QEvent::MouseButtonDblClick && alvo == grade_->viewport()) {
            executa([this] { abre_documento_linha(); });
            return true;
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    QLineEdit* campo(const char* nome, bool leitura = false) { return campo_janela(this, nome, leitura); }
    QToolButton* botao(const char* nome, const QString& texto, const QString& dica, std::function<void()> acao) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolTip(dica);
        // A button that takes no focus leaves the cursor where it is, so clicking an arrow does
        // not end the editing of the code box and load a half-typed account first.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [acao = std::move(acao)] { executa(acao); });
        return b;
    }

    void monta_tela() {
        auto* layout = new QVBoxLayout(this);
        auto* topo = new QHBoxLayout;
        auto* conta = new QGridLayout;
        edtcodigo_ = campo("edtcodigo");
        QFont negrito = edtcodigo_->font();
        negrito.setBold(true);
        edtcodigo_->setFont(negrito);
        edtdescricao_ = campo("edtdescricao", true);
        edtagencia_ = campo("edtagencia", true);
        edtnumero_conta_ = campo("edtnumero_conta", true);
        conta->addWidget(new QLabel(QStringLiteral("Cadastro"), this), 0, 0);
        conta->addWidget(new QLabel(QStringLiteral("Descrição da Conta"), this), 0, 4);
        conta->addWidget(edtcodigo_, 1, 0);
        conta->addWidget(botao("btnconsulta", QStringLiteral("..."), QStringLiteral("Consulta"), [this] { consulta_conta(); }),
                         1, 1);
        conta->addWidget(botao("btnanterior", QStringLiteral("<"), QStringLiteral("Vai para o registro anterior"),
                               [this] { navega(false); }),
                         1, 2);
        conta->addWidget(botao("btnproximo", QStringLiteral(">"), QStringLiteral("Vai para o próximo registro"),
                               [this] { navega(true); }),
                         1, 3);
        conta->addWidget(edtdescricao_, 1, 4);
        conta->addWidget(new QLabel(QStringLiteral("Agência"), this), 2, 0, 1, 4);
        conta->addWidget(new QLabel(QStringLiteral("Nº Conta"), this), 2, 4);
        conta->addWidget(edtagencia_, 3, 0, 1, 4);
        conta->addWidget(edtnumero_conta_, 3, 4);
        topo->addLayout(conta, 1);

        auto* totais = new QGridLayout;
        // Adds one row to the totals block and returns its box. b is null for the totals that have
        // no cheque list to open.
        const auto total = [&](int linha, const char* nome, const QString& rotulo, QToolButton* b) {
            QLineEdit* e = campo(nome, true);
            e->setFont(negrito);
            e->setAlignment(Qt::AlignRight);
            ui::larguraParaTexto(e, kValorLargo);
            totais->addWidget(new QLabel(rotulo, this), linha, 0);
            totais->addWidget(e, linha, 1);
            if (b) {
                totais->addWidget(b, linha, 2);
            }
            return e;
        };
        edtsaldo_atual_ = total(0, "edtsaldo_atual", QStringLiteral("Saldo Atual ==>"), nullptr);
        edttotal_dinheiro_ = total(1, "edttotal_dinheiro", QStringLiteral("Total em Dinheiro ==>"), nullptr);
        // The filter names the same two groups that atualiza_totais_extrato adds up for this box,
        // so the list opened matches the total shown.
        edttotal_cheque_ = total(2, "edttotal_cheque", QStringLiteral("Total em Cheques ==>"),
                                 botao("btntotal_cheque", QStringLiteral("..."), QStringLiteral("Consulta"), [this] {
                                     abre_cheques(QStringLiteral("frmmov_extrato_financeiro_cheque_recebido"),
                                                  QStringLiteral("PENDENTE E CHEQUE S/ FUNDO"));
                                 }));
        edtcheque_depositado_ = total(3, "edtcheque_depositado", QStringLiteral("Cheques Depositados ==>"),
                                      botao("btncheque_depositado", QStringLiteral("..."), QStringLiteral("Consulta"),
                                            [this] {
                                                abre_cheques(QStringLiteral("frmmov_extrato_financeiro_cheque_recebido"),
                                                             QStringLiteral("DEPOSITO PENDENTE"));
                                            }));
        edtcheque_nao_compensado_ =
            total(4, "edtcheque_nao_compensado", QStringLiteral("Cheques não Compensados ==>"),
                  botao("btncheque_nao_compensado", QStringLiteral("..."), QStringLiteral("Consulta"), [this] {
                      abre_cheques(QStringLiteral("frmmov_extrato_financeiro_cheque_emitido"), QString());
                  }));
        edtsaldo_disponivel_ = total(5, "edtsaldo_disponivel", QStringLiteral("Saldo Disponível ==>"), nullptr);
        topo->addLayout(totais);
        layout->addLayout(topo);

        auto* entrada = new QGridLayout;
        edthistorico_ = campo("edthistorico");
        edthistorico_->setMaxLength(100);
        ui::aplicaMaiusculas(edthistorico_);
        edtdata_ = campo("edtdata");
        edtdata_->setInputMask(QStringLiteral("99/99/9999;_"));
        edtreferencia_ = campo("edtreferencia");
        edtreferencia_->setMaxLength(100);
        ui::aplicaMaiusculas(edtreferencia_);
        edtdebito_ = campo("edtdebito");
        edtcredito_ = campo("edtcredito");
        for (QLineEdit* e : {edtdebito_, edtcredito_}) {
            e->setAlignment(Qt::AlignRight);
            ui::larguraParaTexto(e, kValorLargo);
            // Leaving the box rewrites a readable number with separators and two decimals.
            // Unreadable text stays as typed for the user to correct, and btngravarClick counts it
            // as 0.
            connect(e, &QLineEdit::editingFinished, this, [e] {
                if (const auto v = ui::leNumero(e->text())) {
                    e->setText(ui::formataNumero(*v, QStringLiteral(",0.00")));
                }
            });
        }
        btngravar_ = botao_janela(this, "btngravar", QStringLiteral("Gravar"), [this] { btngravarClick(); });
        entrada->addWidget(new QLabel(QStringLiteral("Histórico"), this), 0, 0);
        entrada->addWidget(new QLabel(QStringLiteral("Data"), this), 0, 1);
        entrada->addWidget(edthistorico_, 1, 0);
        entrada->addWidget(edtdata_, 1, 1);
        entrada->addWidget(new QLabel(QStringLiteral("Referência"), this), 2, 0);
        entrada->addWidget(new QLabel(QStringLiteral("Débito"), this), 2, 1);
        entrada->addWidget(new QLabel(QStringLiteral("Crédito"), this), 2, 2);
        entrada->addWidget(edtreferencia_, 3, 0);
        entrada->addWidget(edtdebito_, 3, 1);
        entrada->addWidget(edtcredito_, 3, 2);
        entrada->addWidget(btngravar_, 3, 3);
        layout->addLayout(entrada);

        // While the company keeps no cash flow the settlements post nothing here: said above the lines.
        lblfluxo_caixa_ = new QLabel(this);
        lblfluxo_caixa_->setObjectName(QStringLiteral("lblfluxo_caixa"));
        lblfluxo_caixa_->setWordWrap(true);
        lblfluxo_caixa_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        lblfluxo_caixa_->hide();
        layout->addWidget(lblfluxo_caixa_);

        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbit_conta"));
        // The model works on cdsit_conta_ itself, which is why carrega_conta has to call recarrega
        // after reopening the dataset.
        modelo_ = new ui::ModeloGrade(cdsit_conta_, grade_);
        const QString valor = QStringLiteral(",0.00");
        modelo_->defineColunas({{"DATA", QStringLiteral("Data")},
                                {"DOCUMENTO", QStringLiteral("Doc")},
                                {"NUMERO", QStringLiteral("Número")},
                                {"PARCELA", QStringLiteral("Parc.")},
                                {"HISTORICO", QStringLiteral("Histórico")},
                                {"REFERENCIA", QStringLiteral("Referência")},
                                {"DEBITO", QStringLiteral("Débito"), valor},
                                {"CREDITO", QStringLiteral("Crédito"), valor},
                                {"SALDO", QStringLiteral("Saldo"), valor}});
        liga_grade_titulos(grade_, modelo_, this);
        layout->addWidget(grade_, 1);

        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        connect(edtcodigo_, &QLineEdit::editingFinished, this, [this] {
            executa([this] {
                // editingFinished comes on Enter and again when the box loses focus. The modified
                // flag is raised by typing and lowered before the load, so one edit loads the
                // account once. Text that is not a number reads as 0.
                if (edtcodigo_->isModified()) {
                    edtcodigo_->setModified(false);
                    carrega_conta(busca_conta(edtcodigo_->text().trimmed().toInt()), edtcodigo_->text().trimmed().toInt());
                }
            });
        });
        // Guards F3, F4, F7 and F8, which act on the account: with the focus in another box they
        // do nothing here.
        const auto na_conta = [this] {
            QWidget* f = focusWidget();
            return f == edtcodigo_ || f == edtdescricao_;
        };
        defineTecla(Qt::Key_F4, [this, na_conta] {
            if (na_conta()) {
                consulta_conta();
            }
        });
        defineTecla(Qt::Key_F7, [this, na_conta] {
            if (na_conta()) {
                navega(false);
            }
        });
        defineTecla(Qt::Key_F8, [this, na_conta] {
            if (na_conta()) {
                navega(true);
            }
        });
        defineTecla(Qt::Key_F3, [this, na_conta] {
            if (na_conta()) {
                abreTela(QStringLiteral("frmcad_conta"), this);
                depois_da_janela(true);
            }
        });
        defineTecla(Qt::Key_F10, [this] {
            // The key does not go through the button, so it must itself respect the disabled state
            // set for users without the right to save.
            if (btngravar_->isEnabled()) {
                btngravarClick();
            }
        });
        defineTecla(Qt::Key_F2, [this] {
            abre_tela_ou_avisa(QStringLiteral("frmcons_produto_individual"), QStringLiteral("Consulta dos Produtos"),
                               this);
            depois_da_janela(false);
        });
    }

    void mostra_aviso_fluxo() {
        const QString aviso = aviso_extrato_sem_fluxo();
        lblfluxo_caixa_->setText(aviso);
        // An empty text means there is nothing to warn about, and the hidden label then takes no
        // room above the grid.
        lblfluxo_caixa_->setVisible(!aviso.isEmpty());
    }

    // Puts this window's title back into the variable it shares with the windows it opens. With
    // direitos true the rights are loaded again as well; the account and product lookups pass
    // false.
    void depois_da_janela(bool direitos) {
        titulo_tela_atual = windowTitle();
        if (direitos) {
            tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTela);
        }
    }

    // 0 stands for no account, the same value carrega_conta binds in that case.
    int codigo_mostrado() const { return conta_ ? conta_->cadastro : 0; }

    void consulta_conta() {
        filtro_relatorio.clear();
        texto_retorno = edtdescricao_->text();
        // Zeroed before the lookup opens, so that closing it without a choice can be told from
        // choosing: a result of 0 leaves the screen as it is.
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_conta"), this);
        depois_da_janela(false);
        if (codigo_retorno > 0) {
            carrega_conta(busca_conta(codigo_retorno), codigo_retorno);
        }
    }

    void navega(bool seguinte) {
        // Starts from the account shown, or from the typed code when none is loaded: with accounts
        // 4 and 9, a typed 5 that belongs to no account still leads to one or the other. Past
        // either end nothing is found and the screen stays unchanged.
        const int atual = conta_ ? conta_->cadastro : edtcodigo_->text().trimmed().toInt();
        auto c = seguinte ? busca_conta_seguinte(atual) : busca_conta_anterior(atual);
        if (c) {
            carrega_conta(c, c->cadastro);
        }
    }

    // A code of no account shows an empty account with no lines.
    void carrega_conta(std::optional<Conta> c, int codigo) {
        // Assigned first because the rest of the method, including the totals, reads conta_ and no
        // longer the argument.
        conta_ = std::move(c);
        // A code that matched nothing stays in the box to be corrected, say 77 beside an empty
        // description; 0 or less leaves the box blank.
        edtcodigo_->setText(conta_ ? QString::number(conta_->cadastro) : (codigo > 0 ? QString::number(codigo) : QString()));
        edtcodigo_->setModified(false);
        edtdescricao_->setText(conta_ ? conta_->descricao : QString());
        edtagencia_->setText(conta_ ? conta_->agencia : QString());
        edtnumero_conta_->setText(conta_ ? conta_->numero_conta : QString());
        // The query runs at open, so the new parameters have to be bound before it. The model is
        // then told of the new rows, and first() puts the cursor on the newest line.
        cdsit_conta_.close();
        dspit_conta_.param("EMPRESA") = empresa_atual;
        dspit_conta_.param("CONTA") = conta_ ? conta_->cadastro : 0;
        cdsit_conta_.open();
        modelo_->recarrega();
        cdsit_conta_.first();
        atualiza_totais_extrato();
    }

    void recarrega_conta() {
        const int codigo = codigo_mostrado();
        // Reads the account anew and not just its lines, because the balance in conta_ is out of
        // date after a posting. The grid goes back to the newest line.
        carrega_conta(busca_conta(codigo), codigo);
    }

    void atualiza_totais_extrato() {
        double r1 = 0, r2 = 0, r3 = 0, e1 = 0;
        if (conta_) {
            db::Statement st(dm->Firebird, kSqlCheques);
            st.param("EMPRESA") = empresa_atual;
            st.param("CONTA") = conta_->cadastro;
            st.execute();
            if (st.next()) {
                r1 = st.field(0).asDouble();
                r2 = st.field(1).asDouble();
                r3 = st.field(2).asDouble();
                e1 = st.field(3).asDouble();
            }
        }
        const double saldo = conta_ ? conta_->saldo : 0;
        // Rounding is left to the display, so the differences below are taken on the sums as read.
        const auto mostra = [](QLineEdit* e, double v) {
            e->setText(ui::formataNumero(arredonda_valor(v), QStringLiteral(",0.00")));
        };
        // With a balance of 1000 and cheques of 200 pending, 50 without funds, 300 awaiting
        // deposit and 120 issued, the boxes show cash 750, cheques 250, deposited 300, not cleared
        // 120 and available 830. Pending cheques received still count as available, those without
        // funds do not, and the 300 enters none of the other figures.
        mostra(edtsaldo_atual_, saldo);
        mostra(edttotal_dinheiro_, saldo - r1 - r2);
        mostra(edttotal_cheque_, r1 + r2);
        mostra(edtcheque_depositado_, r3);
        mostra(edtcheque_nao_compensado_, e1);
        mostra(edtsaldo_disponivel_, saldo - e1 - r2);
    }

    void btnlimparClick() {
        cdslancamento_.close();
        // Clearing returns to the account with the lowest code, not to an empty window. The 0
        // matters when the company has no account: the code box is then left blank.
        carrega_conta(busca_primeira_conta(), 0);
        for (QLineEdit* e : {edthistorico_, edtreferencia_, edtdebito_, edtcredito_}) {
            e->clear();
        }
        preparaData();
        edtcodigo_->setFocus();
    }

    // Today's date, open to change only where the company lets lines be back-dated.
    void preparaData() {
        edtdata_->setText(ui::formataData(relogio().date()));
        edtdata_->setEnabled(retroativo_permitido());
    }

    void btngravarClick() {
        const int codigo = edtcodigo_->text().trimmed().toInt();
        // Loads the account again from the box, since F10 can arrive while a newly typed code has
        // not been taken over yet. The line then goes to the account named on screen, with its
        // fields refreshed.
        carrega_conta(codigo > 0 ? busca_conta(codigo) : std::nullopt, codigo);
        if (!conta_) {
            mostra_mensagem(QStringLiteral("Conta não Informado ou Inexistente. Verifique..."));
            edtcodigo_->setFocus();
            return;
        }
        if (verifica_campo_nao_informado(edthistorico_->text(), QStringLiteral("Histórico"))) {
            edthistorico_->setFocus();
            return;
        }
        if (verifica_campo_nao_informado(edtreferencia_->text(), QStringLiteral("Referência"))) {
            edtreferencia_->setFocus();
            return;
        }
        // A company that forbids back-dating writes every manual line on today's date.
        const std::optional<QDate> data =
            retroativo_permitido() ? ui::leData(edtdata_->text()) : std::optional<QDate>(relogio().date());
        if (!data || !data->isValid()) {
            edtdata_->setFocus();
            return;
        }
        const double debito = ui::leNumero(edtdebito_->text()).value_or(0.0);
        const double credito = ui::leNumero(edtcredito_->text()).value_or(0.0);
        // Testing for greater than zero treats a negative amount like a missing one. A debit of -5
        // with a credit of 30 passes both tests and is stored as a credit of 30.
        if (!(debito > 0) && !(credito > 0)) {
            mostra_mensagem(QStringLiteral("Informe o Valor do Débito ou Crédito da Movimentação Financeira"));
            edtdebito_->setFocus();
            return;
        }
        if (debito > 0 && credito > 0) {
            mostra_mensagem(QStringLiteral("Impossível Lançar Débito e Crédito na mesma Movimentação. Verifique..."));
            edtdebito_->setFocus();
            return;
        }
        // Asked last, so the user is not troubled for a password over an entry that the checks
        // above would turn down.
        if (!verifica_senha_prevencao(false)) {
            return;
        }
        grava_lancamento(*data, debito, credito);
        // The line's number and the balances are settled in the database, so they reach the screen
        // by reading the account again.
        recarrega_conta();
        // The typed entry goes even when the database refused it; the date stays for the next.
        for (QLineEdit* e : {edthistorico_, edtreferencia_, edtdebito_, edtcredito_}) {
            e->clear();
        }
        edtcodigo_->setFocus();
    }

    // Needs a loaded account: conta_ is used without a test here, and btngravarClick makes that
    // test beforehand. Reopening leaves the dataset empty, so the save carries this one line and
    // nothing from an earlier attempt.
    bool grava_lancamento(const QDate& data, double debito, double credito) {
        cdslancamento_.close();
        cdslancamento_.open();
        registra_tratamento_erro(cdslancamento_, QStringLiteral("CAD_IT_CONTA"));
        cdslancamento_.append();
        cdslancamento_.fieldByName("EMPRESA").setValue(empresa_atual);
        cdslancamento_.fieldByName("CONTA").setValue(conta_->cadastro);
        // Any number does: the table's insert rule gives the line the account's next one.
        cdslancamento_.fieldByName("SEQ").setValue(1);
        // The balance is not worked out here; 0 merely fills the column.
        cdslancamento_.fieldByName("SALDO").setValue(0.0);
        cdslancamento_.fieldByName("DATA").setValue(data);
        cdslancamento_.fieldByName("HISTORICO").setValue(edthistorico_->text().trimmed());
        cdslancamento_.fieldByName("REFERENCIA").setValue(edtreferencia_->text().trimmed());
        // One side gets the amount and the other 0: a debit of 150 is stored as 150 and 0. The
        // debit decides, so the credit is written when there is no positive debit.
        cdslancamento_.fieldByName("DEBITO").setValue(debito > 0 ? arredonda_valor(debito) : 0.0);
        cdslancamento_.fieldByName("CREDITO").setValue(debito > 0 ? 0.0 : arredonda_valor(credito));
        cdslancamento_.post();
        // The line's insert rule holds the account's balance row: a save posting on the same
        // account at another workstation is waited for, not reported as a failure.
        const bool gravou = salva_alteracoes(dm->Firebird, {&cdslancamento_}, RepeticaoGravacao{});
        cdslancamento_.close();
        return gravou;
    }

    // The cheque windows take the account and the filter from shared variables. The return
    // variables are emptied so that the answer of an earlier lookup does not linger in them. With
    // no account loaded, conta_selecionada is 0.
    void abre_cheques(const QString& tela, const QString& filtro) {
        filtro_relatorio = filtro;
        texto_retorno.clear();
        codigo_retorno = 0;
        conta_selecionada = codigo_mostrado();
        abre_tela_ou_avisa(tela, QStringLiteral("Consulta dos Cheques"), this);
        depois_da_janela(true);
    }

    void abre_documento_linha() {
        // The grid can be double-clicked before an account has been loaded, while the dataset is
        // still closed.
        if (!cdsit_conta_.active() || cdsit_conta_.isEmpty()) {
            return;
        }
        const auto texto = [this](const char* c) { return cdsit_conta_.fieldByName(c).asString(); };
        // A null code counts as 0 and so fails the tests for a supplier or customer below.
        const auto inteiro = [this](const char* c) {
            const db::Field& f = cdsit_conta_.fieldByName(c);
            return f.isNull() ? 0 : f.asInteger();
        };
        // A fixed-width column can return CH padded with blanks, and the comparisons below would
        // then fail.
        const QString documento = texto("DOCUMENTO").trimmed();
        // The supplier is tested before the customer, so a line that names both is opened as a
        // payable.
        if (inteiro("FORNECEDOR") > 0) {
            numero_documento = inteiro("NUMERO");
            // For a cheque the number is the whole key handed over; type, series and parcel are
            // set just for titles.
            if (documento == QLatin1String("CH")) {
                abre_documento(QStringLiteral("frmmov_cheque_emitido"), QStringLiteral("Lançamento dos Cheques Emitidos"));
                return;
            }
            tipo_documento = documento;
            fornecedor_selecionado = inteiro("FORNECEDOR");
            serie_documento = texto("SERIE");
            parcela_titulo = inteiro("PARCELA");
            abre_documento(QStringLiteral("frmmov_contas_pagar_baixa_titulo"), QStringLiteral("Baixa do Contas a Pagar"));
            return;
        }
        if (inteiro("CLIENTE") > 0) {
            numero_documento = inteiro("NUMERO");
            if (documento == QLatin1String("CH")) {
                abre_documento(QStringLiteral("frmmov_cheque_recebido"), QStringLiteral("Lançamento dos Cheques Recebidos"));
                return;
            }
            documento_referencia = texto("CAIXA");
            // A CF line with parcel 0 opens the coupon consultation, with SERIE read as a number
            // into ano_atual. A CF line with parcel 2 skips this branch and goes to the
            // receivable's settlement like other titles.
            if (documento == QLatin1String("CF") && inteiro("PARCELA") == 0) {
                ano_atual = texto("SERIE").trimmed().toInt();
                abre_documento(QStringLiteral("frmmov_cupom_fiscal_consulta"),
                               QStringLiteral("Consulta dos Cupons Fiscais Emitidos"));
                return;
            }
            tipo_documento = documento;
            cliente_selecionado = inteiro("CLIENTE");
            serie_documento = texto("SERIE");
            parcela_titulo = inteiro("PARCELA");
            abre_documento(QStringLiteral("frmmov_contas_receber_baixa_titulo"), QStringLiteral("Baixa do Título"));
            return;
        }
        // Reached by lines with neither supplier nor customer, such as those typed in this window,
        // whose insert sends neither column.
        mostra_mensagem(QStringLiteral("Não existem dados a serem exibidos na tela. Verifique..."));
    }

    void abre_documento(const QString& tela, const QString& titulo) {
        // Lowered before opening, so that a true value afterwards comes from the window just used
        // and an earlier settlement does not cause a needless reload.
        baixa_gravada = false;
        abre_tela_ou_avisa(tela, titulo, this);
        depois_da_janela(true);
        if (baixa_gravada) {
            // The flag goes down even when the reload fails.
            baixa_gravada = false;
            recarrega_conta();
        }
    }

    // Each provider is declared before the dataset that uses it. Members are destroyed in reverse
    // order, so the dataset goes first and does not outlive its provider.
    db::Provider dspit_conta_;
    db::ClientDataSet cdsit_conta_;
    db::Provider dsplancamento_;
    db::ClientDataSet cdslancamento_;
    // Empty while no account is loaded. It is assigned in carrega_conta alone, which also fills
    // the boxes, the lines and the totals, so they describe the same account; assigning it
    // elsewhere would break that.
    std::optional<Conta> conta_;
    QLineEdit* edtcodigo_ = nullptr;
    QLineEdit* edtdescricao_ = nullptr;
    QLineEdit* edtagencia_ = nullptr;
    QLineEdit* edtnumero_conta_ = nullptr;
    QLineEdit* edtsaldo_atual_ = nullptr;
    QLineEdit* edttotal_dinheiro_ = nullptr;
    QLineEdit* edttotal_cheque_ = nullptr;
    QLineEdit* edtcheque_depositado_ = nullptr;
    QLineEdit* edtcheque_nao_compensado_ = nullptr;
    QLineEdit* edtsaldo_disponivel_ = nullptr;
    QLineEdit* edthistorico_ = nullptr;
    QLineEdit* edtdata_ = nullptr;
    QLineEdit* edtreferencia_ = nullptr;
    QLineEdit* edtdebito_ = nullptr;
    QLineEdit* edtcredito_ = nullptr;
    // Its enabled state carries the right to save: set when the window is shown and consulted by
    // F10.
    QPushButton* btngravar_ = nullptr;
    QLabel* lblfluxo_caixa_ = nullptr;
    // Created with this window as its parent, so Qt deletes it and the plain pointer owns nothing.
    QTableView* grade_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
};

}  // namespace extrato

void registra_tela_extrato_financeiro() {
    registerScreen(extrato::kTela, extrato::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        // Each call builds a new window, so no account or half-typed entry from an earlier use
        // comes back.
        return std::make_unique<extrato::Tfrmmov_extrato_financeiro>(pai);
    });
}

}  // namespace zx::pagar
