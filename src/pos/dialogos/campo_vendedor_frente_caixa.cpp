/*
 * Asks, fills and checks the seller code of a sale inside a host window. The company setting is
 * read once, at construction, and nearly all later work depends on it: when it is off, lookups,
 * registration and checks do nothing and the seller handed in is passed back. When it is on, the
 * window calls mostra at showing and confere at OK, while the event filter reacts to keys and to
 * leaving the code in between.
 */
#include "pos/dialogos/campo_vendedor_frente_caixa.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/janela.h"
#include "pos/dialogos/empresa_frente_caixa.h"
#include "pos/dialogos/janela_frente_caixa.h"
#include "pos/dialogos/servidor_frente_caixa.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zx {
namespace vendedor_frente_caixa {

QString nao_vendedor(const QString& nome) {
    return nome + QStringLiteral(" não está configurado como Vendedor. Verifique...");
}

}  // namespace vendedor_frente_caixa

// Finds a person by code among those of the current company or tied to no company. No row leaves
// the defaults, so achado is false; a person who is not a seller still comes back with achado true
// and the name, which lets callers say who was refused.
VendedorFrenteCaixa le_vendedor_frente_caixa(int codigo) {
    VendedorFrenteCaixa v;
    db::Statement st(obtem_conexao_frente_caixa(),
                     "SELECT CADASTRO, NOME, TIPO_VENDEDOR FROM CAD_PESSOA "
                     "WHERE (VEN_EMPRESA = :EMPRESA OR VEN_EMPRESA IS NULL) "
                     "AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    if (st.next()) {
        v.achado = true;
        // Fields go by position in the SELECT, counted from 0: 1 is NOME and 2 is TIPO_VENDEDOR.
        // Changing the column order means changing these numbers.
        v.nome = st.field(1).asString().trimmed();
        v.vendedor = st.field(2).asString().trimmed() == QLatin1String("2");
    }
    return v;
}

CampoVendedorFrenteCaixa::CampoVendedorFrenteCaixa(QWidget* janela,
                                                   SemIdentificacao sem_identificacao)
    : QObject(janela), janela_(janela), sem_identificacao_(sem_identificacao) {
    lblvendedor = new QLabel(QStringLiteral("Vendedor"), janela);
    lblvendedor->setObjectName(QStringLiteral("lblvendedor"));
    edtvendedor = new QLineEdit(janela);
    edtvendedor->setObjectName(QStringLiteral("edtvendedor"));
    edtvendedor->setMaxLength(10);
    sbvendedor = new QToolButton(janela);
    sbvendedor->setObjectName(QStringLiteral("sbvendedor"));
    sbvendedor->setText(QStringLiteral("..."));
    sbvendedor->setToolTip(QStringLiteral("F4 - Consulta de Vendedores"));
    // Without a focus policy a click on the button leaves the focus in the code, so the click
    // itself does not trigger the leaving check.
    sbvendedor->setFocusPolicy(Qt::NoFocus);
    lblnome_vendedor = new QLabel(QStringLiteral("Nome do Vendedor"), janela);
    lblnome_vendedor->setObjectName(QStringLiteral("lblnome_vendedor"));
    edtnome_vendedor = new QLineEdit(janela);
    edtnome_vendedor->setObjectName(QStringLiteral("edtnome_vendedor"));
    edtnome_vendedor->setReadOnly(true);
    edtnome_vendedor->setFocusPolicy(Qt::NoFocus);
    lblvendedor->setBuddy(edtvendedor);
    edtvendedor->installEventFilter(this);
    connect(sbvendedor, &QToolButton::clicked, this,
            [this] { ui::Janela::executa([this] { consulta(); }); });

    identifica_ = liga_empresa_frente_caixa("IDENTIFICA_VENDEDOR_ECF");
    if (!identifica_) {
        // The casts give the braced list a single element type; with mixed pointer types the loop
        // would not compile.
        for (QWidget* w :
             {static_cast<QWidget*>(lblvendedor), static_cast<QWidget*>(edtvendedor),
              static_cast<QWidget*>(sbvendedor), static_cast<QWidget*>(lblnome_vendedor),
              static_cast<QWidget*>(edtnome_vendedor)}) {
            if (sem_identificacao_ == SemIdentificacao::Esconde) {
                w->setVisible(false);
            } else {
                w->setEnabled(false);
            }
        }
    }
}

void CampoVendedorFrenteCaixa::coloca(QGridLayout* grade, int linha) {
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(edtvendedor);
    codigo->addWidget(sbvendedor);
    grade->addWidget(lblvendedor, linha, 0);
    grade->addLayout(codigo, linha, 1);
    grade->addWidget(lblnome_vendedor, linha, 2);
    grade->addWidget(edtnome_vendedor, linha, 3);
}

void CampoVendedorFrenteCaixa::limpa() {
    edtvendedor->clear();
    edtnome_vendedor->clear();
}

// Shows a person's code and name without looking at the seller mark; sai and confere are what
// refuse a non-seller. An unknown code empties both fields.
void CampoVendedorFrenteCaixa::preenche(int codigo) {
    const VendedorFrenteCaixa v = le_vendedor_frente_caixa(codigo);
    if (!v.achado) {
        limpa();
        return;
    }
    edtvendedor->setText(QString::number(codigo));
    edtnome_vendedor->setText(v.nome);
}

bool CampoVendedorFrenteCaixa::mostra(int vendedor) {
    if (!identifica_) {
        return false;
    }
    if (vendedor > 0) {
        preenche(vendedor);
    } else {
        limpa();
    }
    edtvendedor->setFocus();
    edtvendedor->selectAll();
    return true;
}

void CampoVendedorFrenteCaixa::consulta() {
    if (!identifica_) {
        return;
    }
    // The name now shown is handed to the lookup. An answer of 0 means nobody was chosen, and the
    // fields keep what they had.
    const int codigo = consulta_pessoa_frente_caixa(PessoaFrenteCaixa::Vendedor,
                                                    edtnome_vendedor->text(), janela_);
    edtvendedor->setFocus();
    if (codigo != 0) {
        preenche(codigo);
    }
}

void CampoVendedorFrenteCaixa::cadastra() {
    if (!identifica_) {
        return;
    }
    if (abre_cadastro_frente_caixa(QStringLiteral("frmcad_pessoa"), janela_)) {
        edtvendedor->setFocus();
    }
}

void CampoVendedorFrenteCaixa::sai() {
    if (!identifica_) {
        return;
    }
    // Blank or non-numeric text converts to 0 here and is looked up as code 0; when nobody has
    // that code the fields are emptied without a message.
    const VendedorFrenteCaixa v = le_vendedor_frente_caixa(edtvendedor->text().trimmed().toInt());
    if (v.achado && v.vendedor) {
        edtnome_vendedor->setText(v.nome);
        return;
    }
    // Only a known person who is no seller gets a message. The focus is not pulled back, so the
    // user can move on; confere checks the code again at OK.
    limpa();
    if (v.achado) {
        mostra_mensagem(vendedor_frente_caixa::nao_vendedor(v.nome));
    }
}

int CampoVendedorFrenteCaixa::confere(int vendedor) {
    if (!identifica_) {
        return vendedor;
    }
    // Tells a typed 0 from text that is no number. With an empty field numero is false, the query
    // is skipped and the default record leads to the not-informed message; with "12" person 12 is
    // read and must be a seller.
    bool numero = false;
    const int codigo = edtvendedor->text().trimmed().toInt(&numero);
    const VendedorFrenteCaixa v = numero ? le_vendedor_frente_caixa(codigo) : VendedorFrenteCaixa{};
    if (v.achado && v.vendedor) {
        return codigo;
    }
    edtvendedor->setFocus();
    mostra_mensagem(v.achado
                        ? vendedor_frente_caixa::nao_vendedor(v.nome)
                        : QStringLiteral("Vendedor não Informado ou Inexistente. Verifique..."),
                    true);
    return vendedor;
}

bool CampoVendedorFrenteCaixa::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo != edtvendedor || !identifica_) {
        return false;
    }
    if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Modifiers must be absent, so that combinations such as Alt+F4 keep their usual meaning.
        if (tecla->modifiers() == Qt::NoModifier &&
            (tecla->key() == Qt::Key_F4 || tecla->key() == Qt::Key_F3)) {
            const bool f4 = tecla->key() == Qt::Key_F4;
            ui::Janela::executa([this, f4] { f4 ? consulta() : cadastra(); });
            // True ends the key here, so neither the field nor its parents handle it again; the
            // focus change below returns false because the field must still process it.
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut) {
        // Only a move to another control of the window: not another window opening over it,
        // nor the window closing.
        if (troca_de_controle_frente_caixa(evento) && janela_->isVisible()) {
            ui::Janela::executa([this] { sai(); });
        }
    }
    return false;
}

}  // namespace zx
