// Screen privileges: one user's seven settings on every active screen of one module, grouped
// under the routines, changed cell by cell or for the whole module, and saved one screen per
// transaction. The grid works on a table in memory; the privilege rows change only at "Gravar".

#include "admin/privilegio_acesso.h"

#include "admin/botoes_gravacao.h"

#include "app/registro_telas.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/lugares/linha_codigo.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::admin {
namespace {

using Tipo = db::ColumnInfo::Type;

// These exact texts are written to the table, compared with the lists' choices and saved to the
// database, so changing one also changes what is stored. Both fit the three characters that the
// Sim/Nao columns are defined with.
const QString kSimPriv = QStringLiteral("Sim");
const QString kNaoPriv = QStringLiteral("Nao");
// Put before a screen's description so that it stands indented under its routine's heading row.
const QString kRecuo = QString(15, QLatin1Char(' '));

// The settings a screen row carries, in grid order after the description.
const char* const kColunasSimNao[] = {"PERMITE_CONSULTAR", "PERMITE_GRAVAR", "PERMITE_EXCLUIR",
                                      "USA_SENHA_PREVENCAO_ALTERACAO"};

// Adds one column to a dataset that has not been created yet, so the calls come before
// createDataSet. Integer columns leave the size at 0.
void defineCampo(db::ClientDataSet& ds, const char* nome, Tipo tipo, int tamanho = 0) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    ds.addFieldDef(f);
}

// The datasets outlive the window's controls bound to them (a base is destroyed last).
struct DadosPrivilegio {
    // Holds a single record, appended once in the constructor and afterwards only edited: the user
    // and the module on show.
    db::ClientDataSet cabecalho_;
    // Holds two kinds of row: routine headings, which carry a description only, and screens, which
    // have TELA_SISTEMA above zero.
    db::ClientDataSet tbtemp_;
};

// The window fills tbtemp_ through preenche_privilegios, lets the grid, the pop-up and the bulk
// lists change it, and hands it to grava_privilegios. Every path that changes a setting first
// checks that the row is a screen, because the headings share the same table. The datasets come
// from the first base, so they are built before the window part and destroyed after it.
class Tfrmcad_privilegio_acesso : private DadosPrivilegio, public ui::Janela {
public:
    explicit Tfrmcad_privilegio_acesso(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmcad_privilegio_acesso"));
        setWindowTitle(QStringLiteral("Privilégios de Acesso"));
        titulo_tela_atual = windowTitle();

        // The header: user and module, each a code with its lookup and its name.
        defineCampo(cabecalho_, "USUARIO_SISTEMA", Tipo::Integer);
        defineCampo(cabecalho_, "NOME_USUARIO", Tipo::String, 50);
        defineCampo(cabecalho_, "MODULO_SISTEMA", Tipo::Integer);
        defineCampo(cabecalho_, "DESCRICAO_MODULO", Tipo::String, 50);
        // The one header record has to exist before the form binds its fields; btnlimparClick and
        // releCodigo later call edit on it without checking for a record.
        cabecalho_.createDataSet();
        cabecalho_.append();
        cabecalho_.post();
        form_ = std::make_unique<ui::Formulario>(this, cabecalho_);
        form_->adiciona(
            ui::edit("edtusuario_sistema", QStringLiteral("Usuário"), "USUARIO_SISTEMA", 80));
        form_->adiciona(
            ui::edit("edtmodulo_sistema", QStringLiteral("Módulo"), "MODULO_SISTEMA", 80));
        // Created ahead of the two lookup rows because the module's row takes this button as an
        // argument.
        btnfiltrar_ = new QPushButton(QStringLiteral("Filtrar"), this);
        btnfiltrar_->setObjectName(QStringLiteral("btnfiltrar"));
        // In a dialog an auto-default button would be clicked by Enter; turning that off leaves
        // Enter to the window's own key handling.
        btnfiltrar_->setAutoDefault(false);
        auto* sbusuario = lugares::linha_codigo_nome(
            this, *form_, QStringLiteral("edtusuario_sistema"), "sbusuario_sistema",
            {ui::edit("edtnome_usuario", QStringLiteral("Nome do Usuário"), "NOME_USUARIO", 300)},
            findChild<QWidget*>(QStringLiteral("edtmodulo_sistema")));
        auto* sbmodulo = lugares::linha_codigo_nome(
            this, *form_, QStringLiteral("edtmodulo_sistema"), "sbmodulo_sistema",
            {ui::edit("edtdescricao_modulo", QStringLiteral("Descrição do Módulo"),
                      "DESCRICAO_MODULO", 300)},
            btnfiltrar_);
        // The names follow from the codes, so they are shown but cannot be typed.
        for (const char* n : {"edtnome_usuario", "edtdescricao_modulo"}) {
            findChild<QWidget*>(QString::fromLatin1(n))->setEnabled(false);
        }
        // The fields are found by the object names given to the form above, so this lookup works
        // only after they have been added.
        edtusuario_ = findChild<QLineEdit*>(QStringLiteral("edtusuario_sistema"));
        edtmodulo_ = findChild<QLineEdit*>(QStringLiteral("edtmodulo_sistema"));
        new forms::CampoCodigo(this, edtusuario_, sbusuario, cabecalho_, "USUARIO_SISTEMA",
                               "NOME_USUARIO",
                               forms::Catalogo{QStringLiteral("frmcad_usuario_sistema"),
                                               QStringLiteral("frmcons_usuario_sistema"),
                                               "CAD_USUARIO_SISTEMA", "NOME", true},
                               {});
        new forms::CampoCodigo(
            this, edtmodulo_, sbmodulo, cabecalho_, "MODULO_SISTEMA", "DESCRICAO_MODULO",
            forms::Catalogo{QStringLiteral("frmcad_modulo_sistema"),
                            QStringLiteral("frmcons_modulo_sistema"), "CAD_MODULO_SISTEMA"},
            {});

        // The bulk lists.
        auto* linhaListas = new QHBoxLayout;
        // Builds one labelled list, adds it to the row of lists and returns it. It captures local
        // variables by reference, which is fine only because it is called within the constructor.
        const auto lista = [&](const char* nome, const QString& rotulo, QStringList itens) {
            auto* coluna = new QVBoxLayout;
            coluna->addWidget(new QLabel(rotulo, this));
            auto* c = new QComboBox(this);
            c->setObjectName(QString::fromLatin1(nome));
            c->addItems(itens);
            coluna->addWidget(c);
            linhaListas->addLayout(coluna);
            return c;
        };
        // The blank entry has to stay third: btnlimparClick selects it as index 2, and
        // alteraEmBloco takes a blank choice as nothing to do.
        const QStringList simNao{kSimPriv, kNaoPriv, QString()};
        // The position in this vector is the number passed to alteraEmBloco, which uses it to pick
        // both the column and the question, so the order must match there. "Campo Inicial" comes
        // last and has no blank entry, which is why btnlimparClick leaves the last list alone.
        listas_ = {lista("cbpermite_consultar", QStringLiteral("Consultar"), simNao),
                   lista("cbpermite_gravar", QStringLiteral("Gravar"), simNao),
                   lista("cbpermite_excluir", QStringLiteral("Excluir"), simNao),
                   lista("cbusa_senha_prevencao_alteracao", QStringLiteral("Senha Alter."), simNao),
                   lista("cbcampo_inicial", QStringLiteral("Campo Inicial"),
                         {QStringLiteral("Cadastro"), QStringLiteral("Padrao")})};
        linhaListas->addStretch();
        for (size_t i = 0; i < listas_.size(); ++i) {
            // The activated signal comes only from a choice by the user, even of the entry already
            // shown, and not from setCurrentIndex. Clearing the window therefore resets the lists
            // without starting a bulk change.
            connect(listas_[i], &QComboBox::activated, this,
                    [this, i] { executa([this, i] { alteraEmBloco(i); }); });
        }

        // The working table and its grid.
        defineCampo(tbtemp_, "USUARIO_SISTEMA", Tipo::Integer);
        defineCampo(tbtemp_, "TELA_SISTEMA", Tipo::Integer);
        // A screen's row spends 15 of these 120 characters on the indent, which leaves 105 for its
        // name.
        defineCampo(tbtemp_, "DESCRICAO", Tipo::String, 120);
        for (const char* c : kColunasSimNao) {
            defineCampo(tbtemp_, c, Tipo::String, 3);
        }
        defineCampo(tbtemp_, "CAMPO_INICIAL", Tipo::String, 30);
        defineCampo(tbtemp_, "MOSTRA_ATALHO_DESKTOP", Tipo::String, 3);
        defineCampo(tbtemp_, "DESCRICAO_ATALHO", Tipo::String, 48);
        tbtemp_.createDataSet();
        // The hook reads the flag at each insert. btnfiltrarClick passes the flag's address to
        // preenche_privilegios, which raises it before its first append.
        tbtemp_.beforeInsert = [this](db::ClientDataSet&) {
            // The grid never grows: rows come only from "Filtrar".
            if (!preenchendo_) {
                throw Abort();
            }
        };
        // Normalises what is typed in a Sim/Nao cell: " s " is trimmed and uppercased to "S" and
        // stored as "Sim", while "x" or an empty text becomes "Nao". On a heading row it returns
        // without storing, so the typed text is dropped. The handler itself stores through
        // setAsString, so code that calls setAsString directly gets neither the check nor the
        // conversion and must do both itself.
        const auto simOuNao = [this](db::Field& f, const QString& t) {
            if (!linhaDeTela()) {
                return;
            }
            const QString v = t.trimmed().toUpper();
            f.setAsString(v == QLatin1String("S") || v == QLatin1String("SIM") ? kSimPriv
                                                                               : kNaoPriv);
        };
        for (const char* c : kColunasSimNao) {
            tbtemp_.fieldByName(c).onSetText = simOuNao;
        }
        tbtemp_.fieldByName("MOSTRA_ATALHO_DESKTOP").onSetText = simOuNao;
        // Same idea with two other values: "c" or "cadastro" in any case gives "Cadastro", and
        // everything else, empty text included, gives "Padrao".
        tbtemp_.fieldByName("CAMPO_INICIAL").onSetText = [this](db::Field& f, const QString& t) {
            if (!linhaDeTela()) {
                return;
            }
            const QString v = t.trimmed().toUpper();
            f.setAsString(v == QLatin1String("C") || v == QLatin1String("CADASTRO")
                              ? QStringLiteral("Cadastro")
                              : QStringLiteral("Padrao"));
        };
        // The shortcut's text is kept as typed; only heading rows refuse it.
        tbtemp_.fieldByName("DESCRICAO_ATALHO").onSetText = [this](db::Field& f, const QString& t) {
            if (linhaDeTela()) {
                f.setAsString(t);
            }
        };
        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbprivilegio_acesso"));
        grade_->installEventFilter(this);
        modelo_ = new ui::ModeloGrade(tbtemp_, grade_);
        // Columns 1 to 4 must follow the order of kColunasSimNao, since popup turns the column
        // number into an index of that array. Column 0 is the description, which the cursor skips.
        modelo_->defineColunas({{"DESCRICAO", QStringLiteral("Descrição"), {}, true},
                                {"PERMITE_CONSULTAR", QStringLiteral("Consultar")},
                                {"PERMITE_GRAVAR", QStringLiteral("Gravar")},
                                {"PERMITE_EXCLUIR", QStringLiteral("Excluir")},
                                {"USA_SENHA_PREVENCAO_ALTERACAO", QStringLiteral("Senha Alter.")},
                                {"CAMPO_INICIAL", QStringLiteral("Campo Inicial")},
                                {"MOSTRA_ATALHO_DESKTOP", QStringLiteral("Atalho Desktop")},
                                {"DESCRICAO_ATALHO", QStringLiteral("Descrição Atalho")}});
        ui::ligaGrade(grade_, modelo_);
        grade_->setColumnWidth(0, 380);
        grade_->setMinimumSize(900, 350);
        // A view has a selection model only once a model is set, so this connection has to come
        // after ligaGrade.
        connect(grade_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& atual) {
                    // The description is only read: the cursor goes on to "Consultar".
                    if (atual.isValid() && atual.column() == 0) {
                        // The move waits for the event loop because the view is still in the
                        // middle of changing its current cell when this signal arrives. With the
                        // window as context, the call is dropped if the window is destroyed first.
                        QTimer::singleShot(0, this, [this, linha = atual.row()] {
                            grade_->setCurrentIndex(modelo_->index(linha, 1));
                        });
                    }
                });

        // Only "Sim" and "Nao" of the pop-up act.
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("pmprivilegio_acesso"));
        for (const QString& item : {kSimPriv, kNaoPriv, QStringLiteral("Cadastro"),
                                    QStringLiteral("Padrao"), QStringLiteral("Sair")}) {
            QAction* a = menu->addAction(item);
            // The item "Sim" gets the object name "misim", and "Nao" gets "minao".
            a->setObjectName(QStringLiteral("mi") + item.toLower());
            if (item == kSimPriv || item == kNaoPriv) {
                connect(a, &QAction::triggered, this,
                        [this, item] { executa([this, item] { popup(item); }); });
            }
        }
        grade_->setContextMenuPolicy(Qt::CustomContextMenu);
        // A scrolling view reports this point in viewport coordinates; mapping it through the grid
        // itself would shift the menu by the size of the headers.
        connect(grade_, &QWidget::customContextMenuRequested, this,
                [this, menu](const QPoint& p) { menu->popup(grade_->viewport()->mapToGlobal(p)); });

        btngravar_ = new QPushButton(QStringLiteral("Gravar"), this);
        btngravar_->setObjectName(QStringLiteral("btngravar"));
        auto* btnlimpar = new QPushButton(QStringLiteral("Limpar"), this);
        btnlimpar->setObjectName(QStringLiteral("btnlimpar"));
        auto* btnsair = new QPushButton(QStringLiteral("Sair"), this);
        btnsair->setObjectName(QStringLiteral("btnsair"));
        auto* botoes = new QHBoxLayout;
        for (auto* b : {btngravar_, btnlimpar, btnsair}) {
            b->setAutoDefault(false);
            botoes->addWidget(b);
        }
        auto* topo = new QHBoxLayout;
        topo->addLayout(form_->layout());
        topo->addWidget(btnfiltrar_, 0, Qt::AlignBottom);
        topo->addStretch();
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(topo);
        layout->addLayout(linhaListas);
        layout->addWidget(grade_);
        layout->addLayout(botoes);

        connect(btnfiltrar_, &QPushButton::clicked, this,
                [this] { executa([this] { btnfiltrarClick(); }); });
        ligaGravarLimparSair(*this, btngravar_, btnlimpar, btnsair, [this] { btngravarClick(); },
                             [this] { btnlimparClick(); });
        defineTecla(
            Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, tbtemp_); },
            Qt::ControlModifier);
        // Stays at the end of the constructor because the callback uses the button, lists, fields
        // and table built above. It sets whether saving is possible from permite_gravar_tela and
        // then brings the window to its empty starting state.
        exige_privilegio_tela(dm->Firebird, *this, [this] {
            btngravar_->setEnabled(permite_gravar_tela);
            btnlimparClick();
        });
    }

    // Hides the window while its members still exist. Left to the base destructor, the hiding and
    // its focus changes would happen after the form and the rest of this class were gone.
    ~Tfrmcad_privilegio_acesso() override { hide(); }

protected:
    // Returning true consumes the key, so neither the grid nor the window sees it. Whatever is not
    // handled here goes on to the base filter.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // In the grid Enter goes to the next column, not to the next control.
        auto* w = qobject_cast<QWidget*>(alvo);
        // The target may be the grid or any widget inside it, such as the editor of an open cell.
        if (evento->type() == QEvent::KeyPress && w && (w == grade_ || grade_->isAncestorOf(w))) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            // The Enter of the numeric keypad carries KeypadModifier; masking it off makes both
            // Enter keys act alike, while Enter with Ctrl or Shift is left alone.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (w != grade_) {
                    grade_->setFocus();  // the cell's editor hands its text over as it closes
                }
                // Runs after the focus change, so the typed text is stored in its own row before
                // the current cell moves.
                proximaColuna();
                return true;
            }
            // Down past the last row (or Up before the first) stays in the grid: the key the grid
            // leaves unused would otherwise reach the window and move the focus on.
            const int linha = grade_->currentIndex().row();
            // With 10 rows and the cursor on row 9, Down gives 9 + 1 >= 10 and is consumed. In an
            // empty grid the current row is -1, so both keys are consumed. Keys typed in a cell's
            // editor are not covered, because the target must be the grid itself.
            if (w == grade_ && k->modifiers() == Qt::NoModifier &&
                ((k->key() == Qt::Key_Down && linha + 1 >= modelo_->rowCount()) ||
                 (k->key() == Qt::Key_Up && linha <= 0))) {
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    // Moves one cell to the right, and from the last column to "Consultar" of the next row. With
    // eight columns, column 6 goes to 7, and column 7 goes to column 1 one row down. On the last
    // cell of the last row it stays where it is.
    void proximaColuna() {
        const QModelIndex atual = grade_->currentIndex();
        if (!atual.isValid()) {
            return;
        }
        if (atual.column() + 1 < modelo_->columnCount()) {
            grade_->setCurrentIndex(modelo_->index(atual.row(), atual.column() + 1));
        } else if (atual.row() + 1 < modelo_->rowCount()) {
            grade_->setCurrentIndex(modelo_->index(atual.row() + 1, 1));
        }
    }

    // Tells whether the table's current record is a screen and not a routine heading. It looks at
    // the record, not at the grid's current cell, so a caller working from the cell has to move
    // the table there first, as popup does.
    bool linhaDeTela() {
        return !tbtemp_.isEmpty() && tbtemp_.fieldByName("TELA_SISTEMA").asInteger() > 0;
    }

    // Returns the window to its starting state: header without values, table without rows, bulk
    // lists blank, focus on the user's code. It runs when the window opens, on "Limpar" and after
    // a save.
    void btnlimparClick() {
        cabecalho_.edit();
        for (const char* c :
             {"USUARIO_SISTEMA", "NOME_USUARIO", "MODULO_SISTEMA", "DESCRICAO_MODULO"}) {
            cabecalho_.fieldByName(c).clear();
        }
        cabecalho_.post();
        recriaTabela();
        // Stops one short of the end: with five lists it resets 0 to 3 and leaves "Campo Inicial",
        // which has no third entry.
        for (size_t i = 0; i + 1 < listas_.size(); ++i) {
            listas_[i]->setCurrentIndex(2);
        }
        // From here on the grid's inserts are refused again.
        preenchendo_ = false;
        edtusuario_->setFocus();
    }

    void recriaTabela() {
        ui::FonteDados::esvazia(tbtemp_);
    }

    // Reads the code typed in the field again; false (with the message) when it is unknown.
    bool releCodigo(QLineEdit* edit, const QString& digitado, const char* campo, const char* nome,
                    const char* sql, const QString& mensagem) {
        // At first ok means that the text is a whole number, so an empty or non-numeric code never
        // reaches the database; after the query it means that a row was found.
        bool ok = false;
        const int codigo = digitado.trimmed().toInt(&ok);
        QString texto;
        if (ok) {
            db::Statement st(dm->Firebird, sql);
            st.param("CADASTRO") = codigo;
            // The user's query is limited to the current company and the module's is not, so the
            // parameter is bound only when the SQL names it.
            if (std::string(sql).find(":EMPRESA") != std::string::npos) {
                st.param("EMPRESA") = empresa_atual;
            }
            st.execute();
            ok = st.next();
            if (ok) {
                texto = st.field(0).asString();
            }
            st.close();
        }
        // Code and name are written together, and both are emptied when the code is unknown, so
        // the name of an earlier code cannot remain beside a new one.
        cabecalho_.edit();
        cabecalho_.fieldByName(campo).setValue(ok ? db::Value(codigo) : db::Value());
        cabecalho_.fieldByName(nome).setValue(ok ? db::Value(texto) : db::Value());
        cabecalho_.post();
        if (!ok) {
            edit->setFocus();
            mostra_mensagem(mensagem, true);
        }
        return ok;
    }

    void btnfiltrarClick() {
        // Both codes as typed: rewriting the header shows its fields again.
        const QString usuario = edtusuario_->text();
        const QString modulo = edtmodulo_->text();
        releCodigo(edtusuario_, usuario, "USUARIO_SISTEMA", "NOME_USUARIO",
                   "SELECT NOME FROM CAD_USUARIO_SISTEMA WHERE EMPRESA = :EMPRESA AND CADASTRO = "
                   ":CADASTRO",
                   QStringLiteral("Usuário do Sistema não Informado ou Inexistente. Verifique..."));
        releCodigo(edtmodulo_, modulo, "MODULO_SISTEMA", "DESCRICAO_MODULO",
                   "SELECT DESCRICAO FROM CAD_MODULO_SISTEMA WHERE CADASTRO = :CADASTRO",
                   QStringLiteral("Módulo do Sistema não Informado ou Inexistente. Verifique..."));
        // The codes come from the header as releCodigo left it, not from the text in the fields.
        preenche_privilegios(dm->Firebird, tbtemp_, empresa_atual,
                             cabecalho_.fieldByName("USUARIO_SISTEMA").asInteger(),
                             cabecalho_.fieldByName("MODULO_SISTEMA").asInteger(), &preenchendo_);
        grade_->setFocus();
        if (!tbtemp_.isEmpty()) {
            // Starts at "Consultar", the first column the cursor may rest on. Row 0 is a routine
            // heading, so its settings do not accept values.
            grade_->setCurrentIndex(modelo_->index(0, 1));
        }
    }

    QString nomeUsuario() { return cabecalho_.fieldByName("NOME_USUARIO").asString(); }
    QString descricaoModulo() { return cabecalho_.fieldByName("DESCRICAO_MODULO").asString(); }

    // Writes the value chosen in one list to that column of every screen in the table, after a
    // confirmation. The argument is the list's position in listas_.
    void alteraEmBloco(size_t lista) {
        const QString valor = listas_[lista]->currentText();
        if (valor.isEmpty()) {
            return;
        }
        // Indexed by the list's position, so it must keep the order in which the constructor
        // builds the lists.
        static const char* const campos[] = {"PERMITE_CONSULTAR", "PERMITE_GRAVAR",
                                             "PERMITE_EXCLUIR", "USA_SENHA_PREVENCAO_ALTERACAO",
                                             "CAMPO_INICIAL"};
        const QString nome = nomeUsuario();
        const QString modulo = descricaoModulo();
        const bool sim = valor == kSimPriv;
        const QString quebra = QStringLiteral("\r");
        QString pergunta;
        // Lists 0 to 2 share one sentence, with the verb chosen by Sim or Nao and the action by
        // the list. List 3 speaks of the password, and the default branch serves list 4, whose
        // values are "Cadastro" and "Padrao".
        switch (lista) {
            case 0:
            case 1:
            case 2: {
                static const char* const acoes[] = {
                    "de Consultar Todas as Telas do Módulo ",
                    "de Cadastrar Informações em Todas as Telas do Módulo ",
                    "de Excluir Informações em Todas as Telas do Módulo "};
                pergunta =
                    (sim ? QStringLiteral("Desejas Realmente Conceder o Privilégio ao Usuário ")
                         : QStringLiteral("Desejas Realmente Remover o Privilégio ao Usuário ")) +
                    nome + quebra + QString::fromUtf8(acoes[lista]) + modulo + QStringLiteral(" ?");
                break;
            }
            case 3:
                pergunta =
                    (sim ? QStringLiteral(
                               "Desejas Realmente Utilizar uma Senha de Prevenção de Alteração ao "
                               "Usuário ")
                         : QStringLiteral(
                               "Desejas Realmente Remover a Senha de Prevenção de Alteração ao "
                               "Usuário ")) +
                    nome + quebra + QStringLiteral("em Todas as Telas do Módulo ") + modulo +
                    QStringLiteral(" ?");
                break;
            default:
                pergunta =
                    (valor == QLatin1String("Cadastro")
                         ? QStringLiteral(
                               "Desejas Realmente Cadastrar o Campo Cadastro como Padrão ")
                         : QStringLiteral("Desejas Realmente Cadastrar o Campo Padrão das Telas")) +
                    quebra + QStringLiteral("para o Usuário ") + nome + quebra +
                    QStringLiteral("em Todas as Telas do Módulo ") + modulo + QStringLiteral(" ?");
        }
        if (!mostra_confirmacao(pergunta)) {
            return;
        }
        // The loop below moves through the records, so a cell still being edited is stored first.
        postaPendente();
        {
            // Keeps the grid from following each step and post of the loop. The block ends the
            // silence before avisaMudanca announces all the changes at once.
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
                // Headings keep their setting columns empty.
                if (tbtemp_.fieldByName("TELA_SISTEMA").asInteger() > 0) {
                    tbtemp_.edit();
                    tbtemp_.fieldByName(campos[lista]).setAsString(valor);
                    tbtemp_.post();
                }
            }
            tbtemp_.first();
        }
        ui::FonteDados::avisaMudanca(tbtemp_);
    }

    // Applies Sim or Nao to the current cell, but only in columns 1 to 4. Column 3, for example,
    // becomes index 2, which is PERMITE_EXCLUIR. On other columns and on headings the menu does
    // nothing.
    void popup(const QString& valor) {
        const QModelIndex i = grade_->currentIndex();
        if (!i.isValid() || i.column() < 1 || i.column() > 4) {
            return;
        }
        // The edit below acts on the table's current record, so the table is first taken to the
        // row of the grid's current cell.
        modelo_->vaiPara(i.row());
        if (!linhaDeTela()) {
            return;
        }
        tbtemp_.edit();
        tbtemp_.fieldByName(kColunasSimNao[i.column() - 1]).setAsString(valor);
        tbtemp_.post();
    }

    // A cell typed and not yet left is kept, not dropped.
    void postaPendente() {
        if (tbtemp_.state() == db::ClientDataSet::State::Edit) {
            tbtemp_.post();
        } else {
            tbtemp_.cancel();
        }
    }

    // Saves the whole table, not just the rows changed, after storing any cell still being edited.
    // An empty table gets a message.
    void btngravarClick() {
        postaPendente();
        if (tbtemp_.isEmpty()) {
            grade_->setFocus();
            mostra_mensagem(QStringLiteral("Nenhuma Tela do Sistema foi Selecionado. Verifique..."),
                            true);
        }
        if (!mostra_confirmacao(
                QStringLiteral("Desejas Realmente Gravar os Privilégios de Acesso do Usuário ") +
                nomeUsuario() + QStringLiteral(" do Módulo ") + descricaoModulo() +
                QStringLiteral(" ?"))) {
            return;
        }
        grava_privilegios(dm->Firebird, tbtemp_, empresa_atual);
        // A screen refused by the database does not prevent this: grava_privilegios reports it and
        // returns normally, so the window is cleared in that case as well.
        btnlimparClick();
    }

    // The form is owned here, while the raw pointers below refer to widgets that belong to the
    // window through Qt's parent chain.
    std::unique_ptr<ui::Formulario> form_;
    QLineEdit* edtusuario_ = nullptr;
    QLineEdit* edtmodulo_ = nullptr;
    QPushButton* btnfiltrar_ = nullptr;
    QPushButton* btngravar_ = nullptr;
    std::vector<QComboBox*> listas_;
    QTableView* grade_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    // True while preenche_privilegios is adding rows; the table's beforeInsert refuses any insert
    // when it is false.
    bool preenchendo_ = false;
};

}  // namespace

// Replaces the table's contents with a heading row for each routine followed by its screens. The
// table must already have the columns defined by the window. The flag pointer may be null, for a
// table that has no insert guard.
void preenche_privilegios(db::Connection& banco, db::ClientDataSet& tabela, int empresa,
                          int usuario, int modulo, bool* preenchendo) {
    // Drops a half-made edit so that the old rows can be removed.
    tabela.cancel();
    ui::FonteDados::Silencio silencio(*ui::FonteDados::de(tabela));
    tabela.first();
    while (!tabela.isEmpty()) {
        tabela.deleteRecord();
    }
    // Folds the deletions into the base data, so the old rows do not linger in the change log.
    tabela.mergeChangeLog();
    // Raised only now, after the old rows are gone and before the first append, which the window's
    // beforeInsert would otherwise abort.
    if (preenchendo) {
        *preenchendo = true;
    }
    // Active screens of active routines of the module, with the user's row where there is one,
    // in one reading: routine by routine, screens by description.
    db::Statement st(
        banco,
        "SELECT R.CADASTRO AS ROTINA, R.DESCRICAO AS DESCRICAO_ROTINA, T.CADASTRO, T.DESCRICAO, "
        "P.PERMITE_CONSULTAR, P.PERMITE_GRAVAR, P.PERMITE_EXCLUIR, "
        "P.USA_SENHA_PREVENCAO_ALTERACAO, "
        "P.CAMPO_INICIAL, P.MOSTRA_ATALHO_DESKTOP, P.DESCRICAO_ATALHO, P.TELA_SISTEMA AS "
        "PRIVILEGIO "
        "FROM CAD_ROTINA_SISTEMA R "
        "JOIN CAD_TELA_SISTEMA T ON T.ROTINA_SISTEMA = R.CADASTRO "
        "JOIN CAD_MODULO_SISTEMA M ON M.CADASTRO = T.MODULO_SISTEMA "
        "LEFT OUTER JOIN CAD_PRIVILEGIO_ACESSO P ON P.EMPRESA = :EMPRESA "
        "AND P.USUARIO_SISTEMA = :USUARIO AND P.TELA_SISTEMA = T.CADASTRO "
        "WHERE R.INATIVO = '1' AND T.INATIVO = '1' AND M.INATIVO = '1' "
        "AND T.MODULO_SISTEMA = :MODULO "
        "ORDER BY R.CADASTRO, T.DESCRICAO");
    // Company and user are tested in the join's ON clause, not in WHERE, so a screen without a
    // privilege row still comes back, with null settings. The routine is joined to its screens by
    // an inner join, so one with no active screen gets no heading.
    st.param("EMPRESA") = empresa;
    st.param("USUARIO") = usuario;
    st.param("MODULO") = modulo;
    st.execute();
    int rotina = 0;
    bool primeira = true;
    auto& fUsuario = tabela.fieldByName("USUARIO_SISTEMA");
    auto& fTela = tabela.fieldByName("TELA_SISTEMA");
    auto& fDescricao = tabela.fieldByName("DESCRICAO");
    // Reads a column of the query's current row and gives the default where it is null.
    const auto valorOu = [&](const char* campo, const QString& padrao) {
        const db::Value v = st.fieldByName(campo);
        return v.isNull() ? padrao : v.asString();
    };
    try {
        while (st.next()) {
            const int r = st.fieldByName("ROTINA").asInteger();
            // A heading is added whenever the routine changes, which relies on the query's
            // ordering by routine. Screens of routines 3, 3 and 5 give heading, screen, screen,
            // heading, screen: five rows. The separate flag covers a first routine whose code is
            // 0, the starting value of rotina.
            if (primeira || r != rotina) {
                primeira = false;
                rotina = r;
                tabela.append();
                // Only the description is filled; the missing TELA_SISTEMA is what marks the row
                // as a heading for the rest of the code.
                fDescricao.setAsString(st.fieldByName("DESCRICAO_ROTINA").asString());
                tabela.post();
            }
            // PRIVILEGIO is the screen code taken from the privilege row, and the join requires it
            // to match, so it is null only when the user has no row for this screen.
            const bool existe = !st.fieldByName("PRIVILEGIO").isNull();
            tabela.append();
            fUsuario.setValue(usuario);
            fTela.setValue(st.fieldByName("CADASTRO").asInteger());
            fDescricao.setAsString(kRecuo + st.fieldByName("DESCRICAO").asString());
            // A screen without a privilege row starts at "Nao", while a row that exists with a
            // null setting shows it blank. The two cases stay distinguishable in the grid.
            for (const char* c : kColunasSimNao) {
                tabela.fieldByName(c).setAsString(existe ? valorOu(c, QString()) : kNaoPriv);
            }
            tabela.fieldByName("CAMPO_INICIAL")
                .setAsString(existe ? valorOu("CAMPO_INICIAL", QString())
                                    : QStringLiteral("Padrao"));
            tabela.fieldByName("MOSTRA_ATALHO_DESKTOP")
                .setAsString(existe ? valorOu("MOSTRA_ATALHO_DESKTOP", QString()) : kNaoPriv);
            // Passed on as a value and not as text, so a null description stays null.
            tabela.fieldByName("DESCRICAO_ATALHO")
                .setValue(existe ? st.fieldByName("DESCRICAO_ATALHO") : db::Value());
            tabela.post();
        }
    } catch (...) {
        // Restores the insert guard when reading or adding a row fails, and then lets the error
        // continue to the caller.
        if (preenchendo) {
            *preenchendo = false;
        }
        throw;
    }
    st.close();
    // The rows just loaded become the base data and do not count as changes by the user.
    tabela.mergeChangeLog();
    tabela.first();
    if (preenchendo) {
        *preenchendo = false;
    }
    ui::FonteDados::avisaMudanca(tabela);
}

// Writes each screen row of the table and returns how many were committed. If one of ten screens
// is refused, the result is 9 and the other nine stay saved. The table's user code is used for
// each row, so only the company comes from the caller.
int grava_privilegios(db::Connection& banco, db::ClientDataSet& tabela, int empresa) {
    int gravadas = 0;
    auto& transacao = banco.defaultTransaction();
    ui::FonteDados::Silencio silencio(*ui::FonteDados::de(tabela));
    for (tabela.first(); !tabela.eof(); tabela.next()) {
        const int tela = tabela.fieldByName("TELA_SISTEMA").asInteger();
        // Heading rows have no screen code, read as 0, and are passed over.
        if (tela <= 0) {
            continue;
        }
        // One transaction per screen: a refused one is reported and the others go on.
        transacao.startIfNone();
        try {
            // Firebird updates the row with the same company, user and screen, or inserts it if
            // there is none, so saving again does not create duplicates. Screens still at their
            // defaults get a row too.
            db::Statement st(banco,
                             "UPDATE OR INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, "
                             "USUARIO_SISTEMA, TELA_SISTEMA, "
                             "PERMITE_CONSULTAR, PERMITE_GRAVAR, PERMITE_EXCLUIR, "
                             "USA_SENHA_PREVENCAO_ALTERACAO, "
                             "CAMPO_INICIAL, MOSTRA_ATALHO_DESKTOP, DESCRICAO_ATALHO) "
                             "VALUES (:EMPRESA, :USUARIO_SISTEMA, :TELA_SISTEMA, "
                             ":PERMITE_CONSULTAR, :PERMITE_GRAVAR, "
                             ":PERMITE_EXCLUIR, :USA_SENHA_PREVENCAO_ALTERACAO, :CAMPO_INICIAL, "
                             ":MOSTRA_ATALHO_DESKTOP, :DESCRICAO_ATALHO) "
                             "MATCHING (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA)",
                             &transacao);
            st.param("EMPRESA") = empresa;
            st.param("USUARIO_SISTEMA") = tabela.fieldByName("USUARIO_SISTEMA").asInteger();
            st.param("TELA_SISTEMA") = tela;
            for (const char* c : {"PERMITE_CONSULTAR", "PERMITE_GRAVAR", "PERMITE_EXCLUIR",
                                  "USA_SENHA_PREVENCAO_ALTERACAO", "CAMPO_INICIAL",
                                  "MOSTRA_ATALHO_DESKTOP", "DESCRICAO_ATALHO"}) {
                // The field's value is passed on unconverted, so a null in the table reaches the
                // database as null and not as empty text.
                st.param(c) = tabela.fieldByName(c).value();
            }
            st.execute();
            st.close();
            transacao.commit();
            ++gravadas;
        } catch (const db::Error& e) {
            // The rollback comes before the message, so the failed transaction is not held open
            // while the error is reported.
            transacao.rollback();
            mostra_erro(e);
            grava_log_erro_tabela(nullptr, QStringLiteral("CAD_PRIVILEGIO_ACESSO"), e.message());
        }
    }
    tabela.first();
    return gravadas;
}

// Registers a function that builds the window on request, so nothing is created here. The name is
// the same one the constructor sets as the window's object name.
void registra_tela_privilegios() {
    registerScreen(QStringLiteral("frmcad_privilegio_acesso"),
                   QStringLiteral("Privilégios de Acesso"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmcad_privilegio_acesso>(pai);
                   });
}

}  // namespace zx::admin
