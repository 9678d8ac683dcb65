/*
 * Ties a person's code box, its button and its name box to the shared code-field control, and
 * hands each resulting code to the window with the person read from CAD_PESSOA. The constructor
 * fills a catalogue of callbacks that run later, when a lookup opens or a code is applied. The
 * lookup's scope travels through global flags set just before it opens.
 */
#include "admin/suporte/campo_pessoa_filtro.h"

#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "forms/estado_consulta.h"
#include "forms/udestino.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace zx::admin::suporte {

// With no row for the code, the result keeps `existe` false and its texts empty, so callers test
// `existe` instead of catching an error.
PessoaFiltro le_pessoa_filtro(int codigo) {
    PessoaFiltro p;
    db::Statement st(dm->Firebird,
                     R"sql(SELECT CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR, TIPO_CONVENIO, CNPJ_CPF FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO)sql");
    st.param("CADASTRO") = codigo;
    st.execute();
    if (st.next()) {
        p.existe = true;
        p.nome = st.fieldByName("NOME").asString();
        p.tipo_fornecedor = st.fieldByName("TIPO_FORNECEDOR").asString();
        p.cnpj_cpf = st.fieldByName("CNPJ_CPF").asString();
    }
    return p;
}

CampoPessoaFiltro::CampoPessoaFiltro(ui::Janela* janela, QLineEdit* codigo, QToolButton* botao,
                                     QLineEdit* nome, bool so_fornecedores,
                                     std::function<void(int, const PessoaFiltro&)> aplica)
    : QObject(codigo), linha_(std::make_unique<db::ClientDataSet>()) {
    forms::Catalogo c;
    c.tela_cadastro = QStringLiteral("frmcad_pessoa");
    c.tela_consulta = QStringLiteral("frmcons_pessoa");
    c.tabela = "CAD_PESSOA";
    c.campo_nome = "NOME";
    c.semente = [nome] { return nome->text(); };
    c.antes_consulta = [so_fornecedores] {
        origem_dados = QStringLiteral("Servidor");
        consulta_fornecedores = true;
        // Suppliers are always listed; with so_fornecedores true the other five flags become
        // false, otherwise true. All are set each time because they are globals another window may
        // have changed.
        consulta_clientes = consulta_vendedores = consulta_funcionarios = consulta_transportadoras =
            consulta_convenios = !so_fornecedores;
    };
    c.aplica = [aplica = std::move(aplica)](const db::Value& v, bool) {
        // Null and negative codes become 0 and skip the query: -3 arrives as 0 with an empty
        // person, 7 as 7 with the person read.
        const int n = v.isNull() ? 0 : v.asInteger();
        aplica(n > 0 ? n : 0, n > 0 ? le_pessoa_filtro(n) : PessoaFiltro{});
    };
    campo_ = new forms::CampoCodigo(janela, codigo, botao, *linha_, "CODIGO", {}, std::move(c), {});
    campo_->defineCaixaNome(nome);
    codigo->installEventFilter(this);
    mantem_somente_digitos(codigo);
}

// Defined here, where ClientDataSet is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
CampoPessoaFiltro::~CampoPessoaFiltro() = default;

// Returning true swallows the key before the box sees it. The type is tested first because the
// cast is valid only for key events.
bool CampoPessoaFiltro::eventFilter(QObject*, QEvent* evento) {
    return evento->type() == QEvent::KeyPress && recusa_tecla_numerica(static_cast<QKeyEvent*>(evento));
}

}  // namespace zx::admin::suporte
