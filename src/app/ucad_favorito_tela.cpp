/*
 * Lets the logged-in user keep a list of favourite screens for the current company in an editable
 * grid. A code typed in the grid or picked in the search window ends in escolhe_tela, which fills
 * in the description and a suggested display name. Posting a row runs the checks of
 * cdsfavoritoBeforePost and then writes it to the database at once in cdsfavoritoAfterPost, so
 * there is no save button. Showing the window and pressing "Limpar" both drop unposted work and
 * reload the rows through btnlimparClick.
 */
#include "app/ucad_favorito_tela.h"

#include "app/registro_telas.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zx {
namespace {

using Estado = db::ClientDataSet::State;

bool editando(const db::ClientDataSet& ds) {
    return ds.state() == Estado::Edit || ds.state() == Estado::Insert;
}

}  // namespace

// Keeps the first letter as stored, lowers the rest and cuts the result at 25 characters:
// "RELATORIO DE VENDAS POR PERIODO" becomes "Relatorio de vendas por p". An empty description
// gives an empty name.
QString nome_exibicao_favorito(const QString& descricao) {
    return (descricao.left(1) + descricao.mid(1, 100).toLower()).left(25);
}

Tfrmcad_favorito_tela::Tfrmcad_favorito_tela(db::Connection& banco, QWidget* parent)
    : ui::Janela(parent),
      CAD_REGISTRO_TELA_FAVORITO(banco, "CAD_REGISTRO_TELA_FAVORITO"),
      banco_(banco) {
    setObjectName(QStringLiteral("frmcad_favorito_tela"));
    // The window frees itself once closed, which is why executa_favoritos has no delete and the
    // global pointer must be cleared on the way out.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Configuração dos Favoritos..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(657, 295);
    titulo_tela_atual = windowTitle();

    // The outer join keeps a favourite whose screen is no longer in CAD_TELA_SISTEMA; it shows
    // with an empty description. The two parameters are filled in by btnlimparClick just before
    // each open.
    CAD_REGISTRO_TELA_FAVORITO.setSql(
        "SELECT R.EMPRESA, R.USUARIO, R.TELA, T.DESCRICAO NOME_TELA, R.NOME_EXIBICAO, R.FAVORITO, "
        "R.ORDEM "
        "FROM CAD_REGISTRO_TELA_FAVORITO R LEFT OUTER JOIN CAD_TELA_SISTEMA T ON (T.CADASTRO = "
        "R.TELA) "
        "WHERE R.EMPRESA = :EMPRESA AND R.USUARIO = :USUARIO ORDER BY R.ORDEM");
    cdsfavorito.setProvider(&CAD_REGISTRO_TELA_FAVORITO);
    // Company and user are not grid columns, so a new row gets them here. They match the values
    // the query filters by; with others the row would not come back on the next reload.
    cdsfavorito.onNewRecord = [](db::ClientDataSet& ds) {
        ds.fieldByName("EMPRESA").setValue(empresa_atual);
        ds.fieldByName("USUARIO").setValue(usuario_logado);
        ds.fieldByName("FAVORITO").setAsString(QStringLiteral("Sim"));
    };
    cdsfavorito.beforePost = [this](db::ClientDataSet&) { cdsfavoritoBeforePost(); };
    cdsfavorito.afterPost = [this](db::ClientDataSet&) { cdsfavoritoAfterPost(); };
    // Fields are made at each open: their typing rules go on after it.
    cdsfavorito.afterOpen = [this](db::ClientDataSet& ds) {
        ds.fieldByName("NOME_TELA").readOnly = true;
        ds.fieldByName("TELA").onSetText = [this](db::Field&, const QString& texto) {
            bool ok = false;
            // The leading zero turns empty text into 0 instead of a failed conversion: "12" is
            // read as "012" and gives 12. Letters, a minus sign or a number too large for an int
            // fail and count as 0 too.
            const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt(&ok);
            escolhe_tela(ok ? codigo : 0);
        };
        ds.fieldByName("FAVORITO").onSetText = [](db::Field& f, const QString& texto) {
            static const QStringList sim{"S", "SIM", "s", "sim", "Sim"};
            static const QStringList nao{QStringLiteral("N"),   QStringLiteral("NAO"),
                                         QStringLiteral("NÃO"), QStringLiteral("n"),
                                         QStringLiteral("nao"), QStringLiteral("não"),
                                         QStringLiteral("Não")};
            // The comparison is exact, and text found in neither list writes nothing, so the field
            // keeps its earlier value.
            if (sim.contains(texto)) {
                f.setAsString(QStringLiteral("Sim"));
            } else if (nao.contains(texto)) {
                f.setAsString(QStringLiteral("Não"));
            }
        };
    };
    registra_tratamento_erro(cdsfavorito);

    dbfavorito = new QTableView(this);
    dbfavorito->setObjectName(QStringLiteral("dbfavorito"));
    dbfavorito->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: black; color: white; }"));
    modelo = new ui::ModeloGrade(cdsfavorito, this);
    modelo->defineColunas(
        {{"TELA", QStringLiteral("Tela"), QString(), false},
         {"NOME_TELA", QStringLiteral("Descrição da Tela no Sistema"), QString(), true},
         {"NOME_EXIBICAO", QStringLiteral("Nome de Exibição nos Favoritos"), QString(), false},
         {"FAVORITO", QStringLiteral("Favorito"), QString(), false},
         {"ORDEM", QStringLiteral("Ordem"), QString(), false}});
    ui::ligaGrade(dbfavorito, modelo);
    dbfavorito->setColumnWidth(1, 230);
    dbfavorito->setColumnWidth(2, 190);
    grade = new ui::GradeItens(dbfavorito, modelo);
    // A new row already carries company, user and "Sim", so an empty TELA is what marks a row
    // nobody has filled in.
    grade->linhaIntocada = [this] { return cdsfavorito.fieldByName("TELA").isNull(); };
    grade->tecla = [this](int tecla, Qt::KeyboardModifiers modificadores) {
        return teclaGrade(tecla, modificadores);
    };
    // The screen's description is never typed: arriving at it moves on to the display name.
    connect(
        dbfavorito->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& atual) {
            // Moving the current cell raises this signal again, but with the display name's
            // column, so the test fails and the jump happens just once.
            if (atual.isValid() && atual.column() == coluna("NOME_TELA")) {
                dbfavorito->setCurrentIndex(modelo->index(atual.row(), coluna("NOME_EXIBICAO")));
            }
        });
    // The registration windows' shared keys (F2, Ctrl+H) over the favourites.
    defineTecla(Qt::Key_F2, [this] { trata_tecla_cadastro(Qt::Key_F2, 1, this, cdsfavorito); });
    defineTecla(
        Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, cdsfavorito); },
        Qt::ControlModifier);

    btnlimpar = new QPushButton(QStringLiteral("Limpar"), this);
    btnlimpar->setObjectName(QStringLiteral("btnlimpar"));
    btnsair = new QPushButton(QStringLiteral("Sair"), this);
    btnsair->setObjectName(QStringLiteral("btnsair"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnlimpar);
    botoes->addWidget(btnsair);
    auto* l = new QVBoxLayout(this);
    l->addWidget(dbfavorito);
    l->addLayout(botoes);

    connect(btnlimpar, &QPushButton::clicked, this,
            [this] { executa([this] { btnlimparClick(); }); });
    connect(btnsair, &QPushButton::clicked, this, &QWidget::close);
}

Tfrmcad_favorito_tela::~Tfrmcad_favorito_tela() {
    // Covers a window destroyed without passing through done. The comparison leaves the pointer
    // alone when it already belongs to another window.
    if (frmcad_favorito_tela == this) {
        frmcad_favorito_tela = nullptr;
    }
}

int Tfrmcad_favorito_tela::coluna(const char* campo) const {
    return modelo->colunaDoCampo(campo);
}

// Returns true when the key was dealt with here and false when it was not. With no current cell
// the column is -1.
bool Tfrmcad_favorito_tela::teclaGrade(int tecla, Qt::KeyboardModifiers modificadores) {
    const QModelIndex atual = dbfavorito->currentIndex();
    const int col = atual.isValid() ? atual.column() : -1;
    if (tecla == Qt::Key_F4 && modificadores == Qt::NoModifier && col == coluna("TELA")) {
        consulta_tela();
        return true;
    }
    // Going left one cell at a time would land on the description, whose handler sends the cursor
    // straight back to the display name, so this jumps over it to the code.
    if (tecla == Qt::Key_Left && modificadores == Qt::NoModifier &&
        col == coluna("NOME_EXIBICAO")) {
        dbfavorito->setCurrentIndex(modelo->index(atual.row(), coluna("TELA")));
        return true;
    }
    // Enter on "Favorito" of a row without a screen leaves the grid.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && col == coluna("FAVORITO") &&
        cdsfavorito.active() && cdsfavorito.fieldByName("TELA").isNull()) {
        btnsair->setFocus();
        return true;
    }
    return false;
}

// Talks to the search window through globals, and reads the answer right after abreTela, so that
// call has to last until the search closes.
void Tfrmcad_favorito_tela::consulta_tela() {
    texto_retorno.clear();
    // Zeroed first so that closing the search without a choice reads as 0 and not as an earlier
    // pick.
    codigo_retorno = 0;
    filtro_relatorio = QStringLiteral(" AND P.PERMITE_CONSULTAR = 'Sim'");
    abreTela(QStringLiteral("frmcons_tela_sistema"), this);
    // Cleared so that the permission condition does not leak into the next search that uses this
    // global.
    filtro_relatorio.clear();
    titulo_tela_atual = windowTitle();
    if (codigo_retorno != 0) {
        if (!editando(cdsfavorito)) {
            cdsfavorito.edit();
        }
        escolhe_tela(codigo_retorno);
    }
}

void Tfrmcad_favorito_tela::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    executa([this] { btnlimparClick(); });
}

void Tfrmcad_favorito_tela::btnlimparClick() {
    // The row being typed is dropped first, then the changes not yet applied, and only then is the
    // dataset closed. The parameters are set before reopening, so the reload follows the current
    // company and user.
    cdsfavorito.cancel();
    if (cdsfavorito.active()) {
        cdsfavorito.cancelUpdates();
    }
    cdsfavorito.close();
    CAD_REGISTRO_TELA_FAVORITO.param("EMPRESA") = empresa_atual;
    CAD_REGISTRO_TELA_FAVORITO.param("USUARIO") = usuario_logado;
    cdsfavorito.open();
    dbfavorito->setFocus();
}

// Tells whether the screen exists. `descricao` may be null when only that matters, as in the post
// checks, and is left untouched when nothing is found.
bool Tfrmcad_favorito_tela::busca_tela(int codigo, QString* descricao) {
    db::Statement st(banco_,
                     "SELECT CADASTRO, DESCRICAO FROM CAD_TELA_SISTEMA WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = codigo;
    st.execute();
    if (!st.next()) {
        return false;
    }
    if (descricao) {
        *descricao = st.field(1).asString();
    }
    return true;
}

// Fills the row from a screen code, replacing any display name typed before.
void Tfrmcad_favorito_tela::escolhe_tela(int codigo) {
    QString descricao;
    if (!busca_tela(codigo, &descricao)) {
        // An unknown code empties the row's screen fields; if it is posted like that,
        // cdsfavoritoAfterPost removes it.
        for (const char* campo : {"TELA", "NOME_TELA", "NOME_EXIBICAO"}) {
            cdsfavorito.fieldByName(campo).clear();
        }
        return;
    }
    cdsfavorito.fieldByName("TELA").setValue(codigo);
    cdsfavorito.fieldByName("NOME_TELA").setAsString(descricao);
    cdsfavorito.fieldByName("NOME_EXIBICAO").setAsString(nome_exibicao_favorito(descricao));
}

void Tfrmcad_favorito_tela::cdsfavoritoBeforePost() {
    // Refusing cancels the whole row, not just the wrong field, and the Abort keeps the post from
    // going ahead.
    auto recusa = [this](const QString& mensagem) {
        mostra_mensagem(mensagem);
        cdsfavorito.cancel();
        throw Abort();
    };
    const db::Field& tela = cdsfavorito.fieldByName("TELA");
    // A row without a known screen skips these two checks, because cdsfavoritoAfterPost deletes it
    // anyway.
    if (!tela.isNull() && busca_tela(tela.asInteger())) {
        if (cdsfavorito.fieldByName("NOME_EXIBICAO").asString().trimmed().isEmpty()) {
            recusa(QStringLiteral(
                "Nome de Exibição da Tela Favorita não Informado ou Inválido. Verifique..."));
        }
        const QString favorito = cdsfavorito.fieldByName("FAVORITO").asString();
        if (favorito != QStringLiteral("Não") && favorito != QLatin1String("Sim")) {
            recusa(QStringLiteral(
                "Marque como \"Sim\" ou \"Não\" para exibir esta Tela como Favorita."));
        }
    }
    // The stored table is asked, not the grid; rows posted earlier in this window are found there
    // because each post is saved immediately.
    if (cdsfavorito.state() == Estado::Insert && !tela.isNull()) {
        db::Statement st(banco_,
                         "SELECT TELA FROM CAD_REGISTRO_TELA_FAVORITO WHERE EMPRESA = :EMPRESA AND "
                         "USUARIO = :USUARIO "
                         "AND TELA = :TELA");
        st.param("EMPRESA") = empresa_atual;
        st.param("USUARIO") = cdsfavorito.fieldByName("USUARIO").value();
        st.param("TELA") = tela.value();
        st.execute();
        if (st.next() && st.field(0).asInteger() == tela.asInteger()) {
            // The message is built before recusa cancels the row, while NOME_TELA still holds this
            // row's description.
            recusa(QStringLiteral("A Tela  \"%1\"  já se Encontra Lançada. Verifique...")
                       .arg(cdsfavorito.fieldByName("NOME_TELA").asString()));
        }
    }
}

void Tfrmcad_favorito_tela::cdsfavoritoAfterPost() {
    const db::Field& tela = cdsfavorito.fieldByName("TELA");
    if (tela.isNull() || !busca_tela(tela.asInteger())) {
        // Emptying the code of a stored favourite and posting is thus a way to remove it: the
        // deletion made here is sent by the save below.
        cdsfavorito.deleteRecord();  // a row without a screen goes away
    }
    // A row the table refused goes back to what is stored: left pending, it would be applied
    // again with every later row and refuse each one of them too.
    bool gravou = false;
    // The save can fail by returning false or by throwing; both discard the pending changes, and
    // the exception still reaches the caller.
    try {
        gravou = salva_alteracoes(banco_, cdsfavorito);
    } catch (...) {
        cdsfavorito.cancelUpdates();
        throw;
    }
    if (!gravou) {
        cdsfavorito.cancelUpdates();
    }
}

// Closing loses only the row still being typed, since posted rows were saved as they were posted.
// The global is cleared before the base class ends the dialog, after which the window may be
// deleted.
void Tfrmcad_favorito_tela::done(int resultado) {
    cdsfavorito.cancel();
    if (cdsfavorito.active()) {
        cdsfavorito.cancelUpdates();
    }
    cdsfavorito.close();
    if (frmcad_favorito_tela == this) {
        frmcad_favorito_tela = nullptr;
    }
    ui::Janela::done(resultado);
}

void executa_favoritos() {
    auto* janela = new Tfrmcad_favorito_tela(dm->Firebird);
    // Set before exec, which returns only after the window closes. The object deletes itself then,
    // so `janela` must not be used past that call.
    frmcad_favorito_tela = janela;
    janela->exec();
}

}  // namespace zx
