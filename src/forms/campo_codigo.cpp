#include "forms/campo_codigo.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/janela.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace zx::forms {

CampoCodigo::CampoCodigo(ui::Janela* host, QLineEdit* codigo, QToolButton* botao, db::ClientDataSet& ds,
                         std::string campo_codigo, std::string campo_nome, Catalogo catalogo,
                         std::function<bool()> editavel)
    : QObject(codigo),
      host_(host),
      codigo_(codigo),
      ds_(ds),
      campo_codigo_(std::move(campo_codigo)),
      campo_nome_(std::move(campo_nome)),
      cat_(std::move(catalogo)),
      editavel_(std::move(editavel)) {
    codigo_->installEventFilter(this);
    if (botao) {
        connect(botao, &QToolButton::clicked, this, [this] { ui::Janela::executa([this] { consulta(); }); });
    }
}

void CampoCodigo::consulta() {
    if (editavel_ && !editavel_()) {
        return;
    }
    texto_retorno = ds_.fieldByName(campo_nome_).asString();
    codigo_retorno = cat_.nada_escolhido;
    abreTela(cat_.tela_consulta, host_);
    if (codigo_retorno != cat_.nada_escolhido) {
        preenche(codigo_retorno);
    }
}

void CampoCodigo::cadastro() {
    abreTela(cat_.tela_cadastro, host_);
}

void CampoCodigo::preenche(int codigo) {
    db::Statement st(dm->Firebird, std::string("SELECT CADASTRO, ") + cat_.campo_nome + " FROM " + cat_.tabela +
                                       " WHERE CADASTRO = :CADASTRO" +
                                       (cat_.por_empresa ? " AND EMPRESA = :EMPRESA" : ""));
    st.param("CADASTRO") = codigo;
    if (cat_.por_empresa) {
        st.param("EMPRESA") = empresa_atual;
    }
    st.execute();
    const bool achou = st.next();
    const db::Value nome = achou ? db::Value(st.field(1).asString()) : db::Value();
    st.close();
    if (ds_.state() == db::ClientDataSet::State::Browse) {
        ds_.edit();
    }
    ds_.fieldByName(campo_codigo_).setValue(achou ? db::Value(codigo) : db::Value());
    ds_.fieldByName(campo_nome_).setValue(nome);
}

bool CampoCodigo::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo != codigo_) {
        return false;
    }
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_F4) {
            ui::Janela::executa([this] { consulta(); });
            return true;
        }
        if (tecla == Qt::Key_F3) {
            ui::Janela::executa([this] { cadastro(); });
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut && codigo_->isModified()) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            bool ok = false;
            const int codigo = codigo_->text().trimmed().toInt(&ok);
            codigo_->setModified(false);
            ui::Janela::executa([this, ok, codigo] {
                if (ok) {
                    preenche(codigo);
                } else {
                    preenche(-2147483647);
                }
            });
        }
    }
    return false;
}

}  // namespace zx::forms
