/*
 * Builds and registers the vehicle lookup, the accessory catalogue and a free-text dialog. The
 * vehicle lookup is a declaration, `consulta_veiculo()`, run by a window that adds a status
 * filter: a key or a click reaches `escolheStatus`, which runs the query again, and `condicao()`
 * turns the checked button into SQL. The text dialog takes its text from the global
 * `observacao_documento` and writes it back there only on "Gravar", so a caller fills that global
 * before opening the dialog and reads it afterwards.
 */
#include "finance/payables/ucons_veiculo.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/consulta.h"
#include "platform/ui/janela.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zx::pagar {
namespace {

// The vehicle lookup's status filter: a radio group the keys F7 to F10 pick.
const char* const kStatus[] = {"Estoque", "Vendido", "Refinanciado", nullptr};

// One index runs through the class: it is the button's id, the position in `kStatus` and the
// distance from F7. F8 is therefore id 1 and gives `STATUS = 'Vendido'`. A new status needs its
// place in `kStatus` and in the labels, and wider bounds in the loop and in `condicao()`.
class Tfrmcons_veiculo : public forms::JanelaConsulta {
public:
    Tfrmcons_veiculo(forms::DeclaracaoConsulta d, QWidget* pai) : forms::JanelaConsulta(std::move(d), pai) {
        auto* grupo = new QGroupBox(QStringLiteral(" Filtrar Somente os Veículos "), this);
        grupo->setObjectName(QStringLiteral("rgstatus"));
        auto* linha = new QHBoxLayout(grupo);
        status_ = new QButtonGroup(this);
        const char* const rotulos[] = {"( F7 ) Estoque", "( F8 ) Vendido", "( F9 ) Refinanciado", "( F10 ) Todos"};
        for (int i = 0; i < 4; ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(rotulos[i]), grupo);
            r->setObjectName(QStringLiteral("rbstatus_%1").arg(i));
            // Without a focus policy, a clicked radio button does not take the keyboard away from
            // the control in use.
            r->setFocusPolicy(Qt::NoFocus);
            status_->addButton(r, i);
            linha->addWidget(r);
            defineTecla(Qt::Key_F7 + i, [this, i] { escolheStatus(i); });
        }
        // `idClicked` answers to the user's clicks and not to `setChecked`, so neither this
        // default nor the call in `escolheStatus` sets off that handler.
        status_->button(0)->setChecked(true);
        connect(status_, &QButtonGroup::idClicked, this, [this](int i) { executa([this, i] { escolheStatus(i); }); });
        corpo()->insertWidget(0, grupo);
    }

protected:
    // The plate search is the one ticked on opening.
    void antesDaConsulta() override {
        // The flag limits this to the first query; without it a later query would undo the search
        // the user ticked since. Index 1 is `placa` in the list `consulta_veiculo()` declares.
        if (!iniciado_) {
            iniciado_ = true;
            caixaModo(1)->setChecked(true);
        }
    }
    std::string condicao() const override {
        const int i = status_->checkedId();
        return i >= 0 && i < 3 && kStatus[i] ? std::string("STATUS = '") + kStatus[i] + "'" : std::string();
    }

private:
    void escolheStatus(int i) {
        // For a key press this is what moves the selection; a click has already done it. It comes
        // before the query because `condicao()` reads the checked button.
        status_->button(i)->setChecked(true);
        texto_retorno.clear();
        ordem_consulta = QStringLiteral("Crescente");
        executa_consulta();
        grade()->setFocus();
    }

    QButtonGroup* status_ = nullptr;
    bool iniciado_ = false;
};

forms::DeclaracaoConsulta consulta_veiculo() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_veiculo");
    c.titulo = QStringLiteral("Consulta dos Veículos");
    c.tabela = "CAD_VEICULO";
    c.por_empresa = true;
    c.titulo_descricao = QStringLiteral("Descrição do Veículo");
    c.selecao = "SELECT CADASTRO, DESCRICAO, PLACA, ANO_FABRICACAO, ANO_MODELO, COR, PRECO_VENDA, STATUS, INATIVO "
                "FROM CAD_VEICULO";
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 50},
                 {"PLACA", QStringLiteral("Placa"), 70},
                 {"DESCRICAO", QStringLiteral("Descrição do Veículo"), 250},
                 {"ANO_FABRICACAO", QStringLiteral("Ano"), 40},
                 {"ANO_MODELO", QStringLiteral("Modelo"), 40},
                 {"COR", QStringLiteral("Cor"), 80},
                 {"PRECO_VENDA", QStringLiteral("Preço Venda"), 80, true, QStringLiteral(",0.00")},
                 {"STATUS", QStringLiteral("Status"), 80},
                 {"INATIVO", QStringLiteral("Inativo"), 0, false}};
    forms::ModoPesquisa descricao{"cbdescricao", QStringLiteral("Pesquisar pela Descrição ( F2 )"), Qt::Key_F2,
                                  "DESCRICAO", "DESCRICAO"};
    descricao.tamanho_prompt = 50;
    forms::ModoPesquisa placa{"cbplaca", QStringLiteral("Pesquisar pela Placa ( F3 )"), Qt::Key_F3, "PLACA", "PLACA",
                              "DESCRICAO", "DESCRICAO"};
    placa.tipo_prompt = QStringLiteral("placa");
    placa.tamanho_prompt = 8;
    // The order counts: `antesDaConsulta()` picks the plate search by its position here, 1.
    c.modos = {descricao, placa};
    c.descricao_inicial = false;
    c.minimo_registros = 19;
    return c;
}

// Enter twice in a row in the memo leaves it: the second takes its line break back.
class Tfrmobservacao : public ui::Janela {
public:
    explicit Tfrmobservacao(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmobservacao"));
        setWindowTitle(QStringLiteral("Observação"));
        auto* l = new QVBoxLayout(this);
        memo_ = new QPlainTextEdit(this);
        memo_->setObjectName(QStringLiteral("meobservacao"));
        l->addWidget(memo_);
        auto* botoes = new QHBoxLayout;
        for (auto [nome, texto] : {std::pair{"btngravar", "Gravar"}, std::pair{"btnlimpar", "Limpar"},
                                   std::pair{"btnsair", "Sair"}}) {
            auto* b = new QPushButton(QString::fromUtf8(texto), this);
            b->setObjectName(QLatin1String(nome));
            // Qt clicks a focused auto-default button on Enter. With this off, one more Enter
            // after the pair that leaves the memo does not press the button that way.
            b->setAutoDefault(false);
            botoes->addWidget(b);
            // The lambda keeps its own copy of the name, as the loop's variables are gone by the
            // time the button is clicked.
            connect(b, &QPushButton::clicked, this, [this, n = QString::fromLatin1(nome)] {
                executa([this, n] {
                    if (n == QLatin1String("btngravar")) {
                        observacao_documento = memo_->toPlainText();
                        accept();
                    } else if (n == QLatin1String("btnlimpar")) {
                        limpa();
                    } else {
                        reject();
                    }
                });
            });
        }
        l->addLayout(botoes);
        titulo_tela_atual = windowTitle();
        verificaAoMostrar({}, [this] { limpa(); });
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (alvo == memo_ && e->type() == QEvent::FocusIn) {
            memo_->moveCursor(QTextCursor::End);
        }
        if (alvo == memo_ && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // The first Enter makes the count 1 and goes on to the memo, which breaks the
                // line. The second makes it 2: that break is deleted, the key is swallowed and the
                // focus moves on, so "ABC", Enter, Enter leaves "ABC". In a read-only memo there
                // is no break to take back, and the key passes through.
                if (++enters_ >= 2 && !memo_->isReadOnly()) {
                    enters_ = 0;
                    memo_->textCursor().deletePreviousChar();
                    focusNextChild();
                    return true;
                }
            } else {
                // Any other key ends the run: Enter, a letter, Enter keeps both line breaks.
                enters_ = 0;
                const QString t = k->text();
                // A typed "a" is replaced by "A" and the original key swallowed. Digits, capitals
                // and keys such as Backspace equal their own upper case and pass through, and so
                // do Ctrl combinations, which must still work as shortcuts.
                if (!memo_->isReadOnly() && !t.isEmpty() && t != t.toUpper() && !(k->modifiers() & Qt::ControlModifier)) {
                    memo_->insertPlainText(t.toUpper());
                    return true;
                }
            }
        }
        return ui::Janela::eventFilter(alvo, e);
    }

private:
    // Serves both the first filling and "Limpar", so that button goes back to the text the dialog
    // was given and empties the memo only when there was none. A text of blanks alone counts as
    // none.
    void limpa() {
        memo_->clear();
        if (!observacao_documento.trimmed().isEmpty()) {
            memo_->setPlainText(observacao_documento);
        }
        memo_->setFocus();
        memo_->moveCursor(QTextCursor::End);
    }

    QPlainTextEdit* memo_ = nullptr;
    int enters_ = 0;
};

}  // namespace

catalogos::Membro membro_acessorio_veiculo() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_acessorio_veiculo");
    d.titulo = QStringLiteral("Cadastro dos Acessórios dos Veículos");
    d.tela_consulta = QStringLiteral("frmcons_acessorio_veiculo");
    d.tabela = "CAD_ACESSORIO_VEICULO";
    // One list for every company.
    d.por_empresa = false;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição do Acessório do Veículo"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    d.extras = {ui::edit("edtabreviacao", QStringLiteral("Abreviação"), "ABREVIACAO", 100).maiusculas().maximo(10)};
    d.campos_teclas = {QStringLiteral("edtabreviacao")};
    d.rotulo_vazio = QStringLiteral("Descrição do Acessório");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Acessório");
    d.item_exclusao = QStringLiteral("Acessório do Veículo");
    d.mensagem_inexistente = QStringLiteral("Cadastro do Acessório não Informado ou Inexistente. Verifique...");

    // Screen name and table are taken from the registration, so the lookup it opens and the list
    // it shows cannot drift apart; `por_empresa` is repeated and has to agree by hand.
    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta dos Acessórios dos Veículos");
    c.tabela = d.tabela;
    c.por_empresa = false;
    c.titulo_descricao = QStringLiteral("Descrição do Acessório do Veículo");
    c.minimo_registros = 10;
    return m;
}

void registra_telas_consulta_veiculo() {
    const forms::DeclaracaoConsulta c = consulta_veiculo();
    // The declaration is captured by value because the local one ends with this function, while
    // the factory runs whenever the screen is opened.
    registerScreen(c.tela, c.titulo, [c](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_veiculo>(c, pai);
    });
    catalogos::registra_membro(membro_acessorio_veiculo());
    registerScreen(QStringLiteral("frmobservacao"), QStringLiteral("Observação"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmobservacao>(pai); });
}

}  // namespace zx::pagar
