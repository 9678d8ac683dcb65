// The phone book: name, trade name or surname, four telephones, city, e-mail, home page and
// notes of contacts shared by every company.

#include "registrations/agenda/agenda.h"
#include "registrations/lugares/linha_codigo.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "forms/campo_codigo.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"

#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QToolButton>

namespace zx::agenda {
namespace {

class Tfrmcad_agenda_telefonica : public forms::JanelaCadastro {
public:
    Tfrmcad_agenda_telefonica(forms::DeclaracaoCadastro d, QWidget* pai) : forms::JanelaCadastro(std::move(d), pai) {
        // The city's name and state come with the row and are never written back.
        dataSet().close();
        provider().setSql(
            "SELECT A.CADASTRO, A.NOME, A.INATIVO, A.FANTASIA, A.FONE_COMERCIAL, A.FONE_RESIDENCIAL, A.FAX, "
            "A.CELULAR, A.CIDADE, A.EMAIL, A.HOME_PAGE, A.OBSERVACAO, CI.NOME AS NOME_CIDADE, CI.ESTADO "
            "FROM CAD_AGENDA_TELEFONICA A LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = A.CIDADE "
            "WHERE A.CADASTRO = :CADASTRO");
        dataSet().open();

        auto* edtcidade = static_cast<QLineEdit*>(controle(QStringLiteral("edtcidade")));
        const QStringList estados = QStringLiteral(
                                        "AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO")
                                        .split(QLatin1Char(' '));
        QToolButton* sbcidade = lugares::linha_codigo_nome(
            this, formulario(), QStringLiteral("edtcidade"), "sbcidade",
            {ui::edit("edtnome_cidade", QStringLiteral("Nome da Cidade"), "NOME_CIDADE", 300),
             ui::combo("cbestado", QStringLiteral("Estado"), "ESTADO", 60, estados)},
            controle(QStringLiteral("edtemail")));

        forms::Catalogo cidades{QStringLiteral("frmcad_cidade"), QStringLiteral("frmcons_cidade"), "CAD_CIDADE", "NOME"};
        new forms::CampoCodigo(this, edtcidade, sbcidade, dataSet(), "CIDADE", "NOME_CIDADE", cidades,
                               [this] { return emAlteracao(); });
        // The city lookup reads the server's cities.
        sbcidade->installEventFilter(this);
        edtcidade->installEventFilter(this);
    }

protected:
    void aposAbrir() override {
        // Every code that comes into the row (typed, chosen, or cleared) brings its state along.
        dataSet().fieldByName("CIDADE").onChange = [this](db::Field& f) {
            QString uf;
            if (!f.isNull()) {
                db::Statement st(dm->Firebird, "SELECT ESTADO FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO");
                st.param("CADASTRO") = f.asInteger();
                st.execute();
                uf = st.next() ? st.field(0).asString() : QString();
                st.close();
            }
            dataSet().fieldByName("ESTADO").setValue(uf.isEmpty() ? db::Value() : db::Value(uf));
        };
    }

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::KeyPress) {
            if (alvo == controle(QStringLiteral("sbcidade")) || alvo == controle(QStringLiteral("edtcidade"))) {
                origem_dados = QStringLiteral("Servidor");
            }
        }
        return forms::JanelaCadastro::eventFilter(alvo, evento);
    }

    void valida() override {
        auto& ds = dataSet();
        const auto exige = [&](const char* campo, const char* nome, const QString& rotulo) {
            if (verifica_campo_nao_informado(ds.fieldByName(campo).asString(), rotulo)) {
                controle(QString::fromLatin1(nome))->setFocus();
                throw Abort();
            }
        };
        exige("NOME", "edtnome", QStringLiteral("Nome do Contato"));
        exige("FANTASIA", "edtfantasia", QStringLiteral("Nome Fantasia / Sobrenome"));
        exige("CIDADE", "edtcidade", QStringLiteral("Cidade do Contato"));
        // Typed addresses are kept in lower case; a stored one nobody edited stays as it was.
        for (const char* campo : {"EMAIL", "HOME_PAGE"}) {
            auto& f = ds.fieldByName(campo);
            const QString v = f.asString();
            const db::Value antes = f.oldValue();
            const bool editado = antes.isNull() || antes.asString() != v;
            if (editado && v != v.toLower()) {
                f.setAsString(v.toLower());
            }
        }
    }
};

}  // namespace

catalogos::Membro membro_agenda_telefonica() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_agenda_telefonica");
    d.titulo = QStringLiteral("Cadastro da Agenda Telefônica...");
    d.tela_consulta = QStringLiteral("frmcons_agenda_telefonica");
    d.tabela = "CAD_AGENDA_TELEFONICA";
    d.chave = forms::FonteChave::Gerador;
    d.descricao =
        ui::edit("edtnome", QStringLiteral("Nome do Contato"), "NOME", 407).maiusculas().obrigatorio().maximo(80);
    const ui::FormatoCampo fone{{}, {}, QStringLiteral("(##)####-####")};
    d.extras = {
        ui::edit("edtfantasia", QStringLiteral("Nome Fantasia / Sobrenome"), "FANTASIA", 250)
            .maiusculas()
            .obrigatorio()
            .maximo(30),
        ui::edit("edtfone_comercial", QStringLiteral("Fone Comercial"), "FONE_COMERCIAL", 100).comFormato(fone),
        ui::edit("edtfone_residencial", QStringLiteral("Fone Residencial"), "FONE_RESIDENCIAL", 100).comFormato(fone),
        ui::edit("edtfax", QStringLiteral("Fax"), "FAX", 100).comFormato(fone),
        ui::edit("edtcelular", QStringLiteral("Celular"), "CELULAR", 100).comFormato(fone),
        ui::edit("edtcidade", QStringLiteral("Cidade"), "CIDADE", 80).obrigatorio(),
        ui::edit("edtemail", QStringLiteral("E-mail"), "EMAIL", 300).maximo(60),
        ui::edit("edthome_page", QStringLiteral("Home Page"), "HOME_PAGE", 300).maximo(60),
        ui::memo("meobservacao", QStringLiteral("Observações"), "OBSERVACAO", 407, 80).maiusculas(),
    };
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Contato ");
    d.item_exclusao = QStringLiteral("Agenda Telefônica");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Agenda Telefonica não Informado ou Inexistente. Verifique...");
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_agenda_telefonica>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta da Agenda Telefônica...");
    c.tabela = d.tabela;
    c.campo_descricao = "NOME";
    c.tamanho_descricao = 80;
    c.titulo_descricao = QStringLiteral("Nome do Contato");
    c.selecao = "SELECT CADASTRO, NOME, FANTASIA, FONE_COMERCIAL, FONE_RESIDENCIAL, FAX, CELULAR, INATIVO "
                "FROM CAD_AGENDA_TELEFONICA";
    c.minimo_registros = 19;
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 50},
                 {"NOME", c.titulo_descricao, 275},
                 {"FANTASIA", QStringLiteral("Fantasia \\ Sobrenome"), 190},
                 {"FONE_COMERCIAL", QStringLiteral("Comercial"), 78},
                 {"FONE_RESIDENCIAL", QStringLiteral("Residencial"), 78},
                 {"FAX", QStringLiteral("Fax"), 0, false},
                 {"CELULAR", QStringLiteral("Celular"), 78},
                 {"INATIVO", QStringLiteral("Inativo"), 0, false}};
    forms::ModoPesquisa nome{"cbnome", QStringLiteral("Pesquisar pelo Nome ( F2 )"), Qt::Key_F2, "NOME", "NOME",
                             "CADASTRO", "CADASTRO"};
    nome.tamanho_prompt = 80;
    forms::ModoPesquisa fantasia{"cbfantasia", QStringLiteral("Pesquisar pela Fantasia ( F3 )"), Qt::Key_F3,
                                 "FANTASIA", "FANTASIA", "NOME", "NOME"};
    fantasia.tamanho_prompt = 30;
    c.modos = {nome, fantasia};
    return m;
}

std::vector<catalogos::Membro> membros() {
    return {membro_agenda_telefonica()};
}

}  // namespace zx::agenda
