/*
 * Builds the edit window for vehicle drivers and the declaration that puts it in the catalogue.
 * The generic registration window does the loading and saving; the class here adds the carrier's
 * code with its name, the CPF check and the rule against deleting a driver in use. Typed values
 * are checked as they reach the dataset: a CPF goes through cpfDigitado, a carrier's code through
 * transportadora, and valida has the last word before a save. A step is stopped by showing a
 * message and throwing Abort.
 */
#include "transport/ucad_condutor_veiculo.h"

#include "transport/ucons_condutor_veiculo.h"

#include "app/udm.h"
#include "common/cnpj_cpf.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "forms/codigos_cabecalho.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "registrations/lugares/linha_codigo.h"

#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace zx::transporte {
namespace {

const QString kTelaCondutor = QStringLiteral("frmcad_condutor_veiculo");

class Tfrmcad_condutor_veiculo : public forms::JanelaCadastro {
public:
    Tfrmcad_condutor_veiculo(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastro(std::move(d), pai) {
        // The carrier's name comes with the row and is never written back.
        dataSet().close();
        // The outer join keeps a driver visible even when the carrier's row is not found: the name
        // then comes back null, where an inner join would return no driver at all.
        provider().setSql(
            "SELECT C.CADASTRO, C.NOME, C.CPF, C.TRANSPORTADORA, T.NOME AS NOME_TRANSPORTADORA "
            "FROM CAD_CONDUTOR_VEICULO C LEFT OUTER JOIN CAD_PESSOA T ON T.CADASTRO = "
            "C.TRANSPORTADORA WHERE C.CADASTRO = :CADASTRO");
        dataSet().open();

        QToolButton* sbtransportadora = lugares::linha_codigo_nome(
            this, formulario(), QStringLiteral("edttransportadora"), "sbtransportadora",
            {ui::edit("edtnome_transportadora",
                      QStringLiteral("Razão Social / Nome da Transportadora"),
                      "NOME_TRANSPORTADORA", 330)},
            controle(QStringLiteral("btngravar")));
        forms::Catalogo transportadoras;
        transportadoras.tela_cadastro = QStringLiteral("frmcad_pessoa");
        transportadoras.tela_consulta = QStringLiteral("frmcons_pessoa");
        transportadoras.tabela = "CAD_PESSOA";
        transportadoras.campo_nome = "NOME";
        transportadoras.pelo_campo = true;
        // The lookup window is the general one for people, so it is narrowed to carriers just
        // before it opens. A code typed by hand does not pass through the lookup, which is why
        // transportadora() tests the type again.
        transportadoras.antes_consulta = [] {
            forms::define_filtro_pessoa(forms::Transportadoras);
        };
        transportadoras.aplica = [this](const db::Value& codigo, bool) { transportadora(codigo); };
        new forms::CampoCodigo(
            this, static_cast<QLineEdit*>(controle(QStringLiteral("edttransportadora"))),
            sbtransportadora, dataSet(), "TRANSPORTADORA", "NOME_TRANSPORTADORA", transportadoras,
            [this] { return emAlteracao(); });
    }

protected:
    void aposAbrir() override {
        auto& ds = dataSet();
        // The table's key needs a carrier: the dataset refuses a row without one, though the
        // save's own check stops it first with the system's message.
        ds.fieldByName("TRANSPORTADORA").setRequired(true);
        ds.fieldByName("CPF").onSetText = [this](db::Field& f, const QString& texto) {
            cpfDigitado(f, texto);
        };
    }

    // The base's checks run first. A null carrier covers both a code never typed and one
    // transportadora() refused, since that method writes null in the second case.
    void valida() override {
        forms::JanelaCadastro::valida();
        if (dataSet().fieldByName("TRANSPORTADORA").isNull()) {
            mostra_mensagem(QStringLiteral("Transportadora não Informado. Verifique..."));
            if (QWidget* e = controle(QStringLiteral("edttransportadora"))) {
                e->setFocus();
            }
            throw Abort();
        }
    }

    // A manifest names its drivers by code alone (the table's key also holds the carrier, so
    // no foreign key reaches it): a driver a manifest names stays.
    void antesExcluir() override {
        // One row is enough to prove the driver is in use, hence FIRST 1. The statement is closed
        // before the message, so no query stays open while the user reads it.
        db::Statement st(dm->Firebird,
                         "SELECT FIRST 1 NUMERO FROM MOV_IT_MANIFESTO_CONDUTOR WHERE CONDUTOR = "
                         ":CONDUTOR");
        st.param("CONDUTOR") = dataSet().fieldByName("CADASTRO").asInteger();
        st.execute();
        const bool usado = st.next();
        st.close();
        if (usado) {
            mostra_mensagem(QStringLiteral(
                "Este Condutor é informado em Manifestos Eletrônicos e não pode ser Excluído. "
                "Verifique..."));
            btnlimparClick();
            throw Abort();
        }
    }

private:
    // Handles the text typed for the CPF. Blank text empties the field and leaves the complaint to
    // the save, as the field is declared obligatory; a number that fails the check never reaches
    // the row.
    void cpfDigitado(db::Field& f, const QString& texto) {
        if (texto.trimmed().isEmpty()) {
            f.clear();
            return;
        }
        if (!valida_formata_cpf_cnpj(texto)) {
            mostra_mensagem(QStringLiteral("C.P.F. Inválido. Verifique..."));
            // Back in the field once the exit that brought us here has moved the focus on, the
            // number as typed (still to be checked when left again) and selected.
            QTimer::singleShot(0, this, [this, texto] {
                if (auto* e = qobject_cast<QLineEdit*>(controle(QStringLiteral("edtcpf")))) {
                    e->setFocus();
                    e->setText(texto);
                    // QLineEdit::setText resets the modified flag, so the flag has to be set after
                    // it, not before.
                    e->setModified(true);
                    e->selectAll();
                }
            });
            throw Abort();
        }
        // The text stored is texto_retorno, read right after the check accepted the number; a call
        // placed between the two could change that global.
        f.setAsString(texto_retorno);
        // The row's own code is left out, so driver 12 retyping his own CPF finds nobody. If
        // drivers 7 and 9 both hold the number, the order makes 7 the one that opens.
        db::Statement st(dm->Firebird,
                         "SELECT FIRST 1 CADASTRO FROM CAD_CONDUTOR_VEICULO WHERE CPF = :CPF AND "
                         "CADASTRO <> :CADASTRO ORDER BY CADASTRO");
        st.param("CPF") = f.asString();
        st.param("CADASTRO") = dataSet().fieldByName("CADASTRO").asInteger();
        st.execute();
        const int outro = st.next() ? st.field(0).asInteger() : 0;
        st.close();
        if (outro > 0) {
            // Once the binding has finished writing into the row being dropped.
            QTimer::singleShot(0, this,
                               [this, outro] { executa([this, outro] { carrega(outro); }); });
        }
    }

    // The driver already holding the CPF, ready for change.
    void carrega(int codigo) {
        // The half-typed row is dropped first; then the code is entered and the field left as a
        // user would do it, so the normal loading runs. Change mode follows only when the load
        // ends in situation 0 and the user may save.
        btnlimparClick();
        edtcadastro()->setText(QString::number(codigo));
        edtcadastroExit();
        if (situacao_registro() == 0 && permite_gravar_tela) {
            btnalterarClick();
        }
    }

    // Writes the carrier's code and name together, so the row never shows one carrier's name
    // beside another's code. A null or unknown code empties both without a message; a person found
    // with a type other than 2 empties both and says why.
    void transportadora(const db::Value& codigo) {
        QString nome, tipo;
        bool achou = false;
        if (!codigo.isNull()) {
            db::Statement st(dm->Firebird,
                             "SELECT NOME, TIPO_TRANSPORTADORA FROM CAD_PESSOA WHERE CADASTRO = "
                             ":CADASTRO");
            st.param("CADASTRO") = codigo;
            st.execute();
            achou = st.next();
            if (achou) {
                nome = st.field(0).asString();
                tipo = st.field(1).asString().trimmed();
            }
            st.close();
        }
        auto& ds = dataSet();
        // A row only being browsed must enter edit state before its fields are set; one already
        // being inserted or edited is left in its state.
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.edit();
        }
        const bool aceita = achou && tipo == QLatin1String("2");
        ds.fieldByName("TRANSPORTADORA").setValue(aceita ? codigo : db::Value());
        ds.fieldByName("NOME_TRANSPORTADORA").setValue(aceita ? db::Value(nome) : db::Value());
        if (achou && !aceita) {
            mostra_mensagem(
                nome.trimmed() +
                QStringLiteral(" não está configurado como Transportadora. Verifique..."));
        }
    }
};

}  // namespace

catalogos::Membro membro_condutor_veiculo() {
    catalogos::Membro m;
    m.consulta = declaracao_consulta_condutor_veiculo();
    auto& d = m.cadastro;
    d.tela = kTelaCondutor;
    d.titulo = QStringLiteral("Cadastro de Condutores de Veículo");
    d.tela_consulta = m.consulta.tela;
    d.tabela = m.consulta.tabela;
    // The code of a new driver comes from the database generator.
    d.chave = forms::FonteChave::Gerador;
    d.tem_inativo = false;
    d.descricao = ui::edit("edtnome", QStringLiteral("Nome do Condutor"), "NOME", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(80);
    d.extras = {
        ui::edit("edtcpf", QStringLiteral("CPF"), "CPF", 130).obrigatorio().maximo(18),
        ui::edit("edttransportadora", QStringLiteral("Transportadora"), "TRANSPORTADORA", 80)
            .obrigatorio()};
    d.campos_teclas = {QStringLiteral("edtcpf")};
    d.rotulo_vazio = QStringLiteral("Nome do Condutor");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Condutor");
    d.item_exclusao = QStringLiteral("Condutor");
    d.mensagem_inexistente =
        QStringLiteral("Cadastro do Condutor não Informado ou Inexistente. Verifique...");
    // The factory keeps its own copy of the declaration, because d refers into the local m, which
    // is gone once this function returns. Settings made to d below this line would not reach the
    // window.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_condutor_veiculo>(d, pai);
    };
    return m;
}

}  // namespace zx::transporte
