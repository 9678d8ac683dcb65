#include "app/ucad_favorito_tela.h"

#include "app/registro_telas.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/modelo_grade.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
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

QString nome_exibicao_favorito(const QString& descricao) {
    return (descricao.left(1) + descricao.mid(1, 100).toLower()).left(25);
}

Tfrmcad_favorito_tela::Tfrmcad_favorito_tela(db::Connection& banco, QWidget* parent)
    : ui::Janela(parent),
      CAD_REGISTRO_TELA_FAVORITO(banco, "CAD_REGISTRO_TELA_FAVORITO"),
      banco_(banco) {
    setObjectName(QStringLiteral("frmcad_favorito_tela"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Configuração dos Favoritos..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(657, 295);
    titulo_tela_atual = windowTitle();

    CAD_REGISTRO_TELA_FAVORITO.setSql(
        "SELECT R.EMPRESA, R.USUARIO, R.TELA, T.DESCRICAO NOME_TELA, R.NOME_EXIBICAO, R.FAVORITO, "
        "R.ORDEM "
        "FROM CAD_REGISTRO_TELA_FAVORITO R LEFT OUTER JOIN CAD_TELA_SISTEMA T ON (T.CADASTRO = "
        "R.TELA) "
        "WHERE R.EMPRESA = :EMPRESA AND R.USUARIO = :USUARIO ORDER BY R.ORDEM");
    cdsfavorito.setProvider(&CAD_REGISTRO_TELA_FAVORITO);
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
            const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt(&ok);
            escolhe_tela(ok ? codigo : 0);
        };
        ds.fieldByName("FAVORITO").onSetText = [](db::Field& f, const QString& texto) {
            static const QStringList sim{"S", "SIM", "s", "sim", "Sim"};
            static const QStringList nao{QStringLiteral("N"),   QStringLiteral("NAO"),
                                         QStringLiteral("NÃO"), QStringLiteral("n"),
                                         QStringLiteral("nao"), QStringLiteral("não"),
                                         QStringLiteral("Não")};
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
    dbfavorito->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing opens the cell's editor; merely arriving at a cell does not, so no editor holds a
    // stale value while rows come and go.
    dbfavorito->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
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
    dbfavorito->setTabKeyNavigation(true);
    // The screen's description is never typed: arriving at it moves on to the display name.
    connect(
        dbfavorito->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& atual) {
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
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        const auto naGrade = [this](QWidget* w) {
            return w && (w == dbfavorito || dbfavorito->isAncestorOf(w));
        };
        if (!naGrade(antes) && naGrade(agora)) {
            executa([this] { entraGrade(); });
        } else if (naGrade(antes) && !naGrade(agora) && agora && agora->window() == this) {
            executa([this] { saiGrade(); });
        }
    });
}

Tfrmcad_favorito_tela::~Tfrmcad_favorito_tela() {
    if (frmcad_favorito_tela == this) {
        frmcad_favorito_tela = nullptr;
    }
}

int Tfrmcad_favorito_tela::coluna(const char* campo) const {
    return modelo->colunaDoCampo(campo);
}

bool Tfrmcad_favorito_tela::eventFilter(QObject* alvo, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(alvo);
    if (evento->type() == QEvent::KeyPress && w &&
        (w == dbfavorito || dbfavorito->isAncestorOf(w))) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        bool tratada = false;
        executa([&] {
            const int k = tecla->key();
            if (w != dbfavorito && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F4)) {
                dbfavorito->setFocus();  // the cell's editor hands its text over first
            } else if (w != dbfavorito) {
                return;  // typing in the cell's editor
            }
            tratada = teclaGrade(k, tecla->modifiers() & ~Qt::KeypadModifier);
        });
        if (tratada) {
            return true;
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

bool Tfrmcad_favorito_tela::teclaGrade(int tecla, Qt::KeyboardModifiers modificadores) {
    const QModelIndex atual = dbfavorito->currentIndex();
    const int col = atual.isValid() ? atual.column() : -1;
    if (tecla == Qt::Key_F4 && modificadores == Qt::NoModifier && col == coluna("TELA")) {
        consulta_tela();
        return true;
    }
    if (tecla == Qt::Key_Delete && modificadores == Qt::ControlModifier) {
        return true;  // rows go away only by clearing their screen
    }
    if (tecla == Qt::Key_Left && modificadores == Qt::NoModifier &&
        col == coluna("NOME_EXIBICAO")) {
        dbfavorito->setCurrentIndex(modelo->index(atual.row(), coluna("TELA")));
        return true;
    }
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && atual.isValid()) {
        if (col == coluna("FAVORITO") && cdsfavorito.active() &&
            cdsfavorito.fieldByName("TELA").isNull()) {
            btnsair->setFocus();
            return true;
        }
        // Enter is Tab inside the grid: the next column, then the next row's first one.
        if (col + 1 < modelo->columnCount()) {
            dbfavorito->setCurrentIndex(modelo->index(atual.row(), col + 1));
        } else if (atual.row() + 1 < modelo->rowCount()) {
            dbfavorito->setCurrentIndex(modelo->index(atual.row() + 1, 0));
        } else {
            if (editando(cdsfavorito)) {
                cdsfavorito.post();
            }
            cdsfavorito.append();
            dbfavorito->setCurrentIndex(modelo->index(modelo->linhaAtual(), 0));
        }
        return true;
    }
    return false;
}

void Tfrmcad_favorito_tela::consulta_tela() {
    texto_retorno.clear();
    codigo_retorno = 0;
    filtro_relatorio = QStringLiteral(" AND P.PERMITE_CONSULTAR = 'Sim'");
    abreTela(QStringLiteral("frmcons_tela_sistema"), this);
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

void Tfrmcad_favorito_tela::entraGrade() {
    if (cdsfavorito.active() && !editando(cdsfavorito)) {
        cdsfavorito.append();
        dbfavorito->setCurrentIndex(modelo->index(modelo->linhaAtual(), 0));
    }
}

// An untouched new row does not outlive leaving the grid.
void Tfrmcad_favorito_tela::saiGrade() {
    if (cdsfavorito.state() == Estado::Insert && cdsfavorito.fieldByName("TELA").isNull()) {
        cdsfavorito.cancel();
    }
}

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

void Tfrmcad_favorito_tela::escolhe_tela(int codigo) {
    QString descricao;
    if (!busca_tela(codigo, &descricao)) {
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
    auto recusa = [this](const QString& mensagem) {
        mostra_mensagem(mensagem);
        cdsfavorito.cancel();
        throw Abort();
    };
    const db::Field& tela = cdsfavorito.fieldByName("TELA");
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
            recusa(QStringLiteral("A Tela  \"%1\"  já se Encontra Lançada. Verifique...")
                       .arg(cdsfavorito.fieldByName("NOME_TELA").asString()));
        }
    }
}

void Tfrmcad_favorito_tela::cdsfavoritoAfterPost() {
    const db::Field& tela = cdsfavorito.fieldByName("TELA");
    if (tela.isNull() || !busca_tela(tela.asInteger())) {
        cdsfavorito.deleteRecord();  // a row without a screen goes away
    }
    salva_alteracoes(banco_, cdsfavorito);
}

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
    frmcad_favorito_tela = janela;
    janela->exec();
}

}  // namespace zx
