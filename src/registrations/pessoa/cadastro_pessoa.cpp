// The person record and its checks before a save.

#include "registrations/pessoa/pessoa.h"
#include "registrations/lugares/linha_codigo.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ie/inscricao_estadual.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"

#include <QDialog>
#include <QRegularExpression>
#include <QLineEdit>
#include <QToolButton>

namespace zx::pessoa {
namespace {

constexpr int kBrasil = 1058;
const char* const kPapeis[] = {"TIPO_CLIENTE",   "TIPO_FORNECEDOR",     "TIPO_VENDEDOR",
                               "TIPO_FUNCIONARIO", "TIPO_TRANSPORTADORA", "TIPO_CONVENIO"};

QString chaveEmpresa(const char* campo) {
    auto* f = dm->qryempresa.active() ? dm->qryempresa.findField(campo) : nullptr;
    return f ? f->asString() : QString();
}

class Tfrmcad_pessoa : public forms::JanelaCadastro {
public:
    Tfrmcad_pessoa(forms::DeclaracaoCadastro d, QWidget* pai) : forms::JanelaCadastro(std::move(d), pai) {
        // The names the codes bring come with the row and are never written back.
        dataSet().close();
        std::string sql = "SELECT P.CADASTRO, P.NOME, P.INATIVO";
        for (const auto& c : declaracao().extras) {
            sql += ", P." + c.campo;
        }
        sql += ", P.ACERTO_CADASTRO, P.USUARIO_SISTEMA_INCLUSAO, C.NOME AS NOME_CIDADE, C.ESTADO, C.PAIS, "
               "E.NOME AS FUN_NOME_EMPRESA FROM CAD_PESSOA P "
               "LEFT OUTER JOIN CAD_CIDADE C ON C.CADASTRO = P.CIDADE "
               "LEFT OUTER JOIN CAD_EMPRESA E ON E.CADASTRO = P.FUN_EMPRESA WHERE P.CADASTRO = :CADASTRO";
        provider().setSql(sql);
        dataSet().open();

        liga("edtcidade", "sbcidade", {ui::edit("edtnome_cidade", QStringLiteral("Nome da Cidade"), "NOME_CIDADE", 300),
                                       ui::edit("edtestado", QStringLiteral("Estado"), "ESTADO", 40)},
             "edtfone_01", "CIDADE", "NOME_CIDADE",
             {QStringLiteral("frmcad_cidade"), QStringLiteral("frmcons_cidade"), "CAD_CIDADE", "NOME"});
        liga("edtfun_empresa", "sbfun_empresa",
             {ui::edit("edtfun_nome_empresa", QStringLiteral("Nome da Empresa"), "FUN_NOME_EMPRESA", 300)},
             "cbinativo", "FUN_EMPRESA", "FUN_NOME_EMPRESA",
             {QStringLiteral("frmcad_empresa"), QStringLiteral("frmcons_empresa"), "CAD_EMPRESA", "NOME"});
    }

protected:
    void aposAbrir() override {
        auto& ds = dataSet();
        // The registration kind and the number decide each other; typed only while "Gravar" is on.
        ds.fieldByName("TIPO_IE").onSetText = [this](db::Field& f, const QString& texto) {
            if (!gravacaoLiberada()) {
                return;
            }
            f.setAsString(texto);
            auto& ie = dataSet().fieldByName("IE_RG");
            if (texto == kIsento) {
                ie.setAsString(kIsento);
            } else if (ie.asString() == kIsento) {
                ie.clear();
            }
        };
        ds.fieldByName("IE_RG").onSetText = [this](db::Field& f, const QString& texto) {
            if (!gravacaoLiberada()) {
                return;
            }
            f.setAsString(texto);
            auto& tipo = dataSet().fieldByName("TIPO_IE");
            if (texto == QLatin1String("ISENTA") || tipo.asString() == kIsento) {
                f.setAsString(kIsento);
                tipo.setAsString(kIsento);
            } else {
                tipo.setAsString(dataSet().fieldByName("CNPJ_CPF").asString().size() == 18
                                     ? QStringLiteral("CONTRIBUINTE")
                                     : QStringLiteral("NÃO CONTRIBUINTE"));
            }
        };
    }

    void novoRegistro() override {
        if (permite_gravar_tela) {
            auto& ds = dataSet();
            ds.fieldByName("USUARIO_SISTEMA_INCLUSAO").setValue(usuario_logado);
        }
    }

    void valida() override {
        auto& ds = dataSet();
        const auto texto = [&](const char* campo) { return ds.fieldByName(campo).asString().trimmed(); };
        const auto foca = [&](const char* nome) {
            controle(QString::fromLatin1(nome))->setFocus();
            throw Abort();
        };
        const auto exige = [&](const char* campo, const char* nome, const QString& rotulo) {
            if (verifica_campo_nao_informado(texto(campo), rotulo)) {
                foca(nome);
            }
        };
        // A new person never takes code 0 or below (a blank code field would give it 0).
        if (situacao_registro() != 1 && ds.fieldByName("CADASTRO").asInteger() < 1) {
            verifica_valor_nao_informado(QStringLiteral("Cadastro da Pessoa"), ds.fieldByName("CADASTRO").asInteger());
            foca("edtcadastro");
        }
        bool algum = false;
        for (const char* p : kPapeis) {
            algum = algum || texto(p) == QLatin1String("2");
        }
        if (!algum) {
            verifica_campo_nao_informado(QString(), QStringLiteral("Tipo da Pessoa"));
            foca("cbtipo_cliente");
        }
        atualizaCidade();
        const bool sped = chaveEmpresa("GERA_SPED_FISCAL") == QLatin1String("2");
        if (ds.fieldByName("PAIS").asInteger() == kBrasil) {
            if (sped || chaveEmpresa("CNPJ_CPF_OBRIGATORIO_PESSOA") == QLatin1String("2")) {
                exige("CNPJ_CPF", "edtcnpj_cpf", QStringLiteral("CNPJ / CPF da Pessoa"));
            }
            if (chaveEmpresa("IE_RG_OBRIGATORIO_PESSOA") == QLatin1String("2") &&
                texto("TIPO_IE") == QStringLiteral("CONTRIBUINTE")) {
                exige("IE_RG", "edtie_rg", QStringLiteral("IE / RG da Pessoa"));
                QString digitos = texto("CNPJ_CPF");
                digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
                if (digitos.size() == 14 &&
                    !inscricao_estadual_valida(texto("IE_RG").toStdString(), texto("ESTADO").toStdString())) {
                    mostra_mensagem(QStringLiteral("Inscrição Estadual Inválido. Vefique..."));
                    foca("edtie_rg");
                }
            }
        }
        exige("NOME", "edtnome", QStringLiteral("Razão Social / Nome da Pessoa"));
        if (sped || texto("TIPO_CLIENTE") == QLatin1String("2")) {
            exige("ENDERECO", "edtendereco", QStringLiteral("Endereço da Pessoa"));
            exige("NUMERO_ENDERECO", "edtnumero_endereco", QStringLiteral("Nº do Endereço da Pessoa"));
            exige("BAIRRO", "edtbairro", QStringLiteral("Bairro da Pessoa"));
        }
        exige("CIDADE", "edtcidade", QStringLiteral("Cidade da Pessoa"));
        if (texto("TIPO_FUNCIONARIO") == QLatin1String("2")) {
            exige("FUN_EMPRESA", "edtfun_empresa", QStringLiteral("Empresa do Funcionário"));
        }
        // The post step: reviewed for the fiscal registration review, phones in the stored form.
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.edit();
        }
        ds.fieldByName("ACERTO_CADASTRO").setAsString(QStringLiteral("2"));
        for (const char* f : {"FONE_01", "FONE_02", "CELULAR"}) {
            if (!ds.fieldByName(f).isNull()) {
                ds.fieldByName(f).setAsString(normaliza_fone(ds.fieldByName(f).asString()));
            }
        }
    }

private:
    static inline const QString kIsento = QStringLiteral("ISENTO");

    bool gravacaoLiberada() const {
        QWidget* g = controle(QStringLiteral("btngravar"));
        return g && g->isEnabled();
    }

    // The city's state and country come with the code; a code typed since the read brings
    // them here (the link fills only the name).
    void atualizaCidade() {
        auto& ds = dataSet();
        db::Value estado, pais;
        if (!ds.fieldByName("CIDADE").isNull()) {
            db::Statement st(dm->Firebird, "SELECT ESTADO, PAIS FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO");
            st.param("CADASTRO") = ds.fieldByName("CIDADE").asInteger();
            st.execute();
            if (st.next()) {
                estado = st.field(0);
                pais = st.field(1);
            }
            st.close();
        }
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.edit();
        }
        ds.fieldByName("ESTADO").setValue(estado);
        ds.fieldByName("PAIS").setValue(pais);
    }

    void liga(const char* codigo, const char* botao, const std::vector<ui::Controle>& nomes, const char* seguinte,
              const char* campo, const char* campo_nome, forms::Catalogo cat) {
        auto* edit = static_cast<QLineEdit*>(controle(QString::fromLatin1(codigo)));
        QToolButton* b = lugares::linha_codigo_nome(this, formulario(), QString::fromLatin1(codigo), botao, nomes,
                                                    controle(QString::fromLatin1(seguinte)));
        new forms::CampoCodigo(this, edit, b, dataSet(), campo, campo_nome, std::move(cat),
                               [this] { return emAlteracao(); });
    }
};

}  // namespace

QString normaliza_fone(const QString& fone) {
    const QString f = fone;
    const auto c = [&](int i) { return i <= f.size() ? f.at(i - 1) : QChar(); };
    const auto trecho = [&](int de, int ate) { return f.mid(de - 1, ate - de + 1); };
    if (f.trimmed().isEmpty() || f == QLatin1String("(  )     -") || c(5) == QLatin1Char(' ')) {
        return f;
    }
    if (c(9) == QLatin1Char(' ')) {
        return trecho(1, 4) + QLatin1Char(' ') + trecho(5, 8) + QLatin1Char('-') + trecho(11, 14);
    }
    if (c(9) == QLatin1Char('-')) {
        return trecho(1, 4) + QLatin1Char(' ') + trecho(5, 13);
    }
    if (f.size() < 14) {
        return trecho(1, 4) + QLatin1Char(' ') + trecho(5, 8) + QLatin1Char('-') + c(9) + trecho(11, 13);
    }
    return f;
}

catalogos::Membro membro_pessoa() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_pessoa");
    d.titulo = QStringLiteral("Cadastro das Pessoas");
    d.tela_consulta = QStringLiteral("frmcons_pessoa");
    d.tabela = "CAD_PESSOA";
    d.origem_servidor = true;
    d.descricao = ui::edit("edtnome", QStringLiteral("Razão Social / Nome da Pessoa"), "NOME", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(80);
    d.extras = {
        ui::edit("edtfantasia", QStringLiteral("Nome Fantasia / Sobrenome"), "FANTASIA", 407).maiusculas().maximo(60),
        ui::edit("edtcnpj_cpf", QStringLiteral("Cnpj / Cpf"), "CNPJ_CPF", 150).maximo(18),
        ui::combo("cbtipo_ie", QStringLiteral("Tipo de Inscrição Estadual"), "TIPO_IE", 160,
                  {QStringLiteral("CONTRIBUINTE"), QStringLiteral("ISENTO"), QStringLiteral("NÃO CONTRIBUINTE")}),
        ui::edit("edtie_rg", QStringLiteral("IE / RG"), "IE_RG", 150).maiusculas().maximo(18),
        ui::edit("edtendereco", QStringLiteral("Endereço"), "ENDERECO", 407).maiusculas().maximo(50),
        ui::edit("edtnumero_endereco", QStringLiteral("Número"), "NUMERO_ENDERECO", 80).maiusculas().maximo(10),
        ui::edit("edtbairro", QStringLiteral("Bairro"), "BAIRRO", 300).maiusculas().maximo(50),
        ui::edit("edtcidade", QStringLiteral("Cidade"), "CIDADE", 80).obrigatorio(),
        ui::edit("edtfone_01", QStringLiteral("Fone 01"), "FONE_01", 120).maximo(15),
        ui::edit("edtfone_02", QStringLiteral("Fone 02"), "FONE_02", 120).maximo(15),
        ui::edit("edtcelular", QStringLiteral("Celular"), "CELULAR", 120).maximo(15),
        ui::edit("edtemail", QStringLiteral("E-mail"), "EMAIL", 407).maximo(300),
        ui::check("cbtipo_cliente", QStringLiteral("Cliente"), "TIPO_CLIENTE"),
        ui::check("cbtipo_fornecedor", QStringLiteral("Fornecedor"), "TIPO_FORNECEDOR"),
        ui::check("cbtipo_vendedor", QStringLiteral("Vendedor"), "TIPO_VENDEDOR"),
        ui::check("cbtipo_funcionario", QStringLiteral("Funcionário"), "TIPO_FUNCIONARIO"),
        ui::check("cbtipo_transportadora", QStringLiteral("Transportadora"), "TIPO_TRANSPORTADORA"),
        ui::check("cbtipo_convenio", QStringLiteral("Convênio"), "TIPO_CONVENIO"),
        ui::edit("edtfun_empresa", QStringLiteral("Empresa"), "FUN_EMPRESA", 80).obrigatorio(),
    };
    for (const char* p : kPapeis) {
        d.padroes.emplace_back(p, QStringLiteral("1"));
    }
    d.rotulo_vazio = QStringLiteral("Razão Social / Nome da Pessoa");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Pessoa");
    d.item_exclusao = QStringLiteral("Pessoa");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Pessoa não Informado ou Inexistente. Verifique...");
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_pessoa>(d, pai);
    };
    return m;
}

void registra_telas() {
    const catalogos::Membro m = membro_pessoa();
    registerScreen(m.cadastro.tela, m.cadastro.titulo, m.fabrica_cadastro);
}

}  // namespace zx::pessoa
