/*
 * Keeps a header's code column, code box and name box in step with one person read from
 * CAD_PESSOA. The constructor wraps a CampoCodigo whose `aplica` hook sends typed and chosen codes
 * alike to CampoFuncionario::aplica, which reads the person through le_funcionario and writes or
 * empties the three together. The other hooks set the global lookup flags before a window opens
 * and restore this window's screen after a registration.
 */
#include "forms/campo_funcionario.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/janela.h"

#include <QLineEdit>

namespace zx::forms {

// The company condition and its parameter go in under the same test, so the text and the bound
// names agree. With no row the defaults stay: `existe` and `funcionario` false, `nome` empty.
Funcionario le_funcionario(int codigo, bool da_empresa) {
    db::Statement st(
        dm->Firebird,
        std::string("SELECT NOME, TIPO_FUNCIONARIO FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO") +
            (da_empresa ? " AND FUN_EMPRESA = :EMPRESA" : ""));
    st.param("CADASTRO") = codigo;
    if (da_empresa) {
        st.param("EMPRESA") = empresa_atual;
    }
    st.execute();
    Funcionario f;
    if (st.next()) {
        f.existe = true;
        f.nome = st.field(0).asString();
        f.funcionario = st.field(1).asString() == QLatin1String("2");
    }
    st.close();
    return f;
}

CampoFuncionario::CampoFuncionario(ui::Janela* janela, QLineEdit* codigo, QToolButton* botao,
                                   QLineEdit* nome, db::ClientDataSet& cabecalho, const char* campo,
                                   std::function<bool()> editavel, bool da_empresa)
    : janela_(janela),
      codigo_(codigo),
      nome_(nome),
      cabecalho_(cabecalho),
      campo_(campo),
      editavel_(std::move(editavel)),
      da_empresa_(da_empresa) {
    Catalogo pessoa{QStringLiteral("frmcad_pessoa"), QStringLiteral("frmcons_pessoa"), "CAD_PESSOA",
                    "NOME"};
    pessoa.aplica = [this](const db::Value& c, bool digitado) {
        // A code typed into a row that is only shown is not read.
        if (digitado && !editavel_()) {
            return;
        }
        // A null code is read as 0, so a blank box takes the same path as an unknown code.
        aplica(c.isNull() ? 0 : c.asInteger());
    };
    pessoa.semente = [this] { return nome_->text(); };
    pessoa.antes_consulta = [] {
        // These flags are globals that outlast a lookup, so all six are set and none is left from
        // an earlier one.
        consulta_funcionarios = true;
        consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_transportadoras =
            consulta_convenios = false;
        origem_dados = QStringLiteral("Servidor");
    };
    pessoa.antes_cadastro = [] {
        consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
            consulta_transportadoras = consulta_convenios = false;
    };
    pessoa.depois_cadastro = [this] { restaura_tela(dm->Firebird, *janela_); };
    // The name column is empty because `aplica` writes the name box itself. The member `editavel_`
    // is passed, since the parameter has already been moved from. The hooks capture `this`, so
    // this object must live as long as the lookup can call them.
    lookup_ = new CampoCodigo(janela, codigo, botao, cabecalho, campo, "", pessoa, editavel_);
}

void CampoFuncionario::aplica(int codigo) {
    const Funcionario f = le_funcionario(codigo, da_empresa_);
    // A row already being inserted or edited is left in its state.
    if (cabecalho_.state() == db::ClientDataSet::State::Browse) {
        cabecalho_.edit();
    }
    cabecalho_.fieldByName(campo_).setValue(f.funcionario ? db::Value(codigo) : db::Value());
    ui::FonteDados::avisaMudanca(cabecalho_);
    codigo_->setText(f.funcionario ? QString::number(codigo) : QString());
    codigo_->setModified(false);
    nome_->setText(f.funcionario ? f.nome : QString());
    if (f.existe && !f.funcionario) {
        mostra_mensagem(f.nome +
                        QStringLiteral(" não está configurado como Funcionário. Verifique..."));
    }
}

void CampoFuncionario::consulta() {
    lookup_->consulta();
}

void CampoFuncionario::cadastro() {
    lookup_->cadastro();
}

// Shows the name without testing the employee mark and without a message, and blanks the box when
// there is no open dataset, row or code.
void CampoFuncionario::mostraNome() {
    QString nome;
    if (cabecalho_.active() && !cabecalho_.isEmpty() && !cabecalho_.fieldByName(campo_).isNull()) {
        nome = le_funcionario(cabecalho_.fieldByName(campo_).asInteger(), da_empresa_).nome;
    }
    nome_->setText(nome);
}

}  // namespace zx::forms
