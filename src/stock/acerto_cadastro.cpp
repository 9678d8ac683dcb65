/*
 * Base window for correcting one registration row at a time: it builds the key field, the coded
 * fields and the buttons, and runs reading, clearing and saving over one main dataset. Derived
 * windows supply the query parameters, the key lookups and the save through virtual methods.
 * prepara, handed to the screen's privilege check, starts the window on an empty row; from then on
 * le swaps the row, and Gravar leads to grava, which has exige, recusa and salva at its disposal.
 * The caption and the audit screen are shared globals, so retomaTela sets them again after a child
 * window. Checks stop an action by throwing Abort.
 */
#include "stock/acerto_cadastro.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/erros_banco.h"
#include "common/log_erro.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "platform/db/error.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"
#include "platform/ui/ligacao_campo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::estoque {

// Gives empty text both when the company dataset is closed and when it has no such column, so a
// caller cannot tell these from a blank setting.
QString coluna_empresa(const char* coluna) {
    const db::Field* f = dm->qryempresa.active() ? dm->qryempresa.findField(coluna) : nullptr;
    return f ? f->asString() : QString();
}

// provider_ is declared before cds_ in the class, so cds_ is destroyed first and the provider it
// points to is still there at that moment.
JanelaAcerto::JanelaAcerto(QWidget* pai, const QString& tela, const QString& titulo, QString tela_auditoria,
                           const char* tabela)
    : ui::Janela(pai),
      tela_(tela),
      tela_auditoria_(std::move(tela_auditoria)),
      provider_(dm->Firebird, tabela) {
    setObjectName(tela);
    setWindowTitle(titulo);
    titulo_tela_atual = titulo;
    carrega_dados_sessao();
    corpo_ = new QVBoxLayout(this);
    cds_.setProvider(&provider_);
    registra_historico_provider(provider_);
    registra_tratamento_erro(cds_);
    defineTecla(Qt::Key_F10, [this] {
        if (btngravar_ && btngravar_->isEnabled()) {
            btngravar_->setFocus();
            btngravarClick();
        }
    });
    defineTecla(Qt::Key_F2, [this] {
        abreTela(QStringLiteral("frmcons_produto_individual"), this);
        retomaTela();
    });
    // prepara needs the derived window fully built: it uses the button and key field made by
    // montaBotoes and montaChave, and it reaches the pure virtual parametrosLeitura through le. It
    // must therefore not run while this base constructor is still at work.
    exige_privilegio_tela(dm->Firebird, *this, [this] { prepara(); });
}

JanelaAcerto::~JanelaAcerto() {
    // registros_hash is shared state and not a member, so it would outlive the window if it were
    // not emptied here.
    hide();
    registros_hash.clear();
}

void JanelaAcerto::prepara() {
    // The right checked on opening is this window's own; its audit rows then go under the
    // registration whose rows it corrects.
    pode_gravar_ = permite_gravar_tela;
    btngravar_->setEnabled(pode_gravar_);
    tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, tela_auditoria_);
    // Clearing reads code 0, which opens the dataset for the first time and leaves the window
    // ready for a key.
    btnlimparClick();
}

// Leaves btngravar_ alone: the save right taken in prepara holds for the life of the window,
// whatever the child window or the audit screen loaded.
void JanelaAcerto::retomaTela() {
    titulo_tela_atual = windowTitle();
    if (dm && dm->Firebird.connected()) {
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, tela_auditoria_);
    }
}

void JanelaAcerto::montaChave(const char* nome, const QString& rotulo, bool so_digitos) {
    auto* linha = new QHBoxLayout;
    auto* l = new QLabel(rotulo, this);
    l->setObjectName(QStringLiteral("lblchave"));
    edtchave_ = new QLineEdit(this);
    edtchave_->setObjectName(QString::fromLatin1(nome));
    edtchave_->setMaximumWidth(160);
    ui::aplicaEstiloFoco(edtchave_);
    sbconsulta_ = new QToolButton(this);
    sbconsulta_->setObjectName(QStringLiteral("sbconsulta"));
    sbconsulta_->setText(QStringLiteral("Consulta"));
    // Without a focus policy the button can be clicked while the cursor stays in the key field.
    sbconsulta_->setFocusPolicy(Qt::NoFocus);
    connect(sbconsulta_, &QToolButton::clicked, this, [this] { executa([this] { consultaChave(); }); });
    linha->addWidget(l);
    linha->addWidget(edtchave_);
    linha->addWidget(sbconsulta_);
    linha->addStretch();
    corpo_->addLayout(linha);
    // eventFilter reads this property at each key press to decide whether a non-digit is turned
    // away.
    edtchave_->setProperty("so_digitos", so_digitos);
}

void JanelaAcerto::montaBotoes() {
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    const auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // In a dialog an auto-default button would answer Enter, a key that the code field uses
        // for its search.
        b->setAutoDefault(false);
        linha->addWidget(b);
        return b;
    };
    btngravar_ = botao("btngravar", QStringLiteral("Gravar"));
    auto* limpar = botao("btnlimpar", QStringLiteral("Limpar"));
    auto* sair = botao("btnsair", QStringLiteral("Sair"));
    connect(btngravar_, &QPushButton::clicked, this, [this] { executa([this] { btngravarClick(); }); });
    connect(limpar, &QPushButton::clicked, this, [this] { executa([this] { btnlimparClick(); }); });
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    corpo_->addLayout(linha);
}

// Builds a code edit, its lookup button and a read-only description, and binds them to ds, or to
// cds_ when ds is null. The button is named after the edit: "edtgrupo" gives "sbgrupo".
// campo_descricao may be "" but not null, since its first character is tested.
forms::CampoCodigo* JanelaAcerto::campoCodigo(QBoxLayout* onde, const char* nome, const QString& rotulo,
                                              const char* campo, const char* nome_descricao,
                                              const QString& rotulo_descricao, const char* campo_descricao,
                                              forms::Catalogo cat, int largura, db::ClientDataSet* ds) {
    db::ClientDataSet& dados = ds ? *ds : cds_;
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(rotulo, this), 0, 0);
    grade->addWidget(new QLabel(rotulo_descricao, this), 0, 2);
    auto* codigo = new QLineEdit(this);
    codigo->setObjectName(QString::fromLatin1(nome));
    codigo->setMaximumWidth(largura);
    ui::aplicaEstiloFoco(codigo);
    auto* botao = new QToolButton(this);
    botao->setObjectName(QStringLiteral("sb") + QString::fromLatin1(nome).mid(3));
    botao->setText(QStringLiteral("..."));
    botao->setFocusPolicy(Qt::NoFocus);
    auto* descricao = new QLineEdit(this);
    descricao->setObjectName(QString::fromLatin1(nome_descricao));
    descricao->setReadOnly(true);
    descricao->setFocusPolicy(Qt::NoFocus);
    descricao->setMinimumWidth(320);
    grade->addWidget(codigo, 1, 0);
    grade->addWidget(botao, 1, 1);
    grade->addWidget(descricao, 1, 2);
    grade->setColumnStretch(2, 1);
    onde->addLayout(grade);
    ui::ligaEdit(codigo, dados, campo);
    if (*campo_descricao) {
        ui::ligaEdit(descricao, dados, campo_descricao);
    }
    // Replaces whatever the caller had put in these two callbacks, and has to happen before cat is
    // moved into the CampoCodigo.
    cat.depois_consulta = [this] { retomaTela(); };
    cat.depois_cadastro = [this] { retomaTela(); };
    auto* c = new forms::CampoCodigo(this, codigo, botao, dados, campo, campo_descricao, std::move(cat),
                                     [this] { return carregado(); });
    // With no description column to bind, the CampoCodigo is given the box to fill with the name
    // itself.
    if (!*campo_descricao) {
        c->defineCaixaNome(descricao);
    }
    // le goes through this list to refresh the names after a new row is read.
    campos_.push_back(c);
    return c;
}

// le appends an empty row when the code is not found, so having a row is not enough; a CADASTRO
// above 0 tells a registered row from that blank one.
bool JanelaAcerto::carregado() {
    return cds_.active() && !cds_.isEmpty() && cds_.fieldByName("CADASTRO").asInteger() > 0;
}

// The parameters are set between close and open so that the new reading uses them. When nothing is
// found, a blank row is appended so the bound fields still have one to work on, and aposLer runs
// in both cases.
bool JanelaAcerto::le(int codigo) {
    cds_.close();
    parametrosLeitura(codigo);
    cds_.open();
    for (auto* c : campos_) {
        c->mostraNome();
    }
    const bool achou = !cds_.isEmpty();
    if (!achou) {
        cds_.append();
    }
    aposLer();
    return achou;
}

void JanelaAcerto::btnlimparClick() {
    // On the first call, from prepara, the dataset is not open yet. Later, cancel drops the edit
    // in progress and cancelUpdates the changes already posted to the dataset but not applied.
    if (cds_.active()) {
        cds_.cancel();
        cds_.cancelUpdates();
    }
    le(0);
    edtchave_->clear();
    aoLimpar();
    edtchave_->setFocus();
}

void JanelaAcerto::btngravarClick() {
    // The value being typed goes into the row first, as leaving the field would.
    if (auto* f = QApplication::focusWidget(); f && f != btngravar_ && isAncestorOf(f)) {
        btngravar_->setFocus();
    }
    grava();
}

// cds_ goes first in the list and outros follow in the given order. A database error is reported
// under the provider's table and becomes false; other exceptions, such as Abort, pass through to
// the caller.
bool JanelaAcerto::salva(const std::vector<db::ClientDataSet*>& outros, const EtapasGravacao& etapas) {
    std::vector<db::ClientDataSet*> conjuntos{&cds_};
    conjuntos.insert(conjuntos.end(), outros.begin(), outros.end());
    try {
        return salva_alteracoes(dm->Firebird, conjuntos, RepeticaoGravacao{1, 60, 0, nullptr}, etapas);
    } catch (const db::Error& e) {
        trata_erro_banco(e, &dm->Firebird, QString::fromStdString(provider_.updateTableName()));
        return false;
    }
}

QString JanelaAcerto::texto(const char* campo) {
    const db::Field& f = cds_.fieldByName(campo);
    return f.isNull() ? QString() : f.asString().trimmed();
}

// The order of the list is the order of the checks, and the first blank field ends them. With
// digitos set, a value of "  .   -  " is reduced to no digits and counts as blank. The control is
// looked up by object name; if it is not found, the save stops all the same.
void JanelaAcerto::exige(const std::vector<Exigido>& campos) {
    for (const Exigido& e : campos) {
        const QString valor = e.digitos ? extrai_somente_numeros(texto(e.campo)) : texto(e.campo);
        if (verifica_campo_nao_informado(valor, QString::fromUtf8(e.legenda))) {
            if (auto* w = findChild<QWidget*>(QString::fromLatin1(e.controle))) {
                w->setFocus();
            }
            throw Abort();
        }
    }
}

void JanelaAcerto::recusa(const QString& mensagem, const QString& controle) {
    mostra_mensagem(mensagem);
    if (auto* w = findChild<QWidget*>(controle)) {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Selecting the text lets the next key typed replace the refused value.
            e->selectAll();
        }
    }
    throw Abort();
}

bool JanelaAcerto::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtchave_ && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // A blank key field leaves Enter to the base class; with text in it the search
                // runs and the key is consumed.
                if (!edtchave_->text().trimmed().isEmpty()) {
                    executa([this] { pesquisaChave(); });
                    return true;
                }
                break;
            case Qt::Key_F4:
                executa([this] { consultaChave(); });
                return true;
            case Qt::Key_F3:
                executa([this] { cadastroChave(); });
                return true;
            default: {
                const QString t = k->text();
                // Only printable characters are tested, so Backspace and the arrows still work:
                // "A" beeps and is swallowed, "7" goes on to the edit.
                if (edtchave_->property("so_digitos").toBool() && !t.isEmpty() && t.at(0).isPrint() &&
                    !t.at(0).isDigit()) {
                    QApplication::beep();
                    return true;
                }
            }
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

// Leaving drops the unsaved edit and closes the dataset before the dialog itself ends.
void JanelaAcerto::reject() {
    limpa_sem_falha([this] {
        if (cds_.active()) {
            cds_.cancel();
            cds_.close();
        }
    });
    ui::Janela::reject();
}

}  // namespace zx::estoque
