// Company registration: identity, address, the person in charge and the accountant of each
// company sharing the database. The identity columns are protected by the row hash: a save
// re-signs a row whose stored hash was valid, a new company is signed with its final code, and
// a row changed outside the system keeps its old hash.

#include "admin/telas_admin.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/cnpj_cpf.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "database/instalacao/instalacao.h"
#include "forms/cadastro.h"
#include "forms/campo_codigo.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "registrations/lugares/linha_codigo.h"

#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace zx::admin {
namespace {

class Tfrmcad_empresa : public forms::JanelaCadastro {
public:
    Tfrmcad_empresa(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastro(std::move(d), pai) {
        // The city names come with the row and are never written; the hash and the company's own
        // SPED switch are read for the save.
        dataSet().close();
        std::string colunas;
        for (const auto& c : declaracao().extras) {
            colunas += ", E." + c.campo;
        }
        provider().setSql(
            "SELECT E.CADASTRO, E.NOME, E.INATIVO" + colunas +
            ", E.HASH_MD5, E.HASH_MD5_QUANTIDADE, E.GERA_SPED_FISCAL, CI.NOME AS NOME_CIDADE, "
            "CI.ESTADO, CCI.NOME AS NOME_CIDADE_CONTABILIDADE "
            "FROM CAD_EMPRESA E "
            "LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = E.CIDADE "
            "LEFT OUTER JOIN CAD_CIDADE CCI ON CCI.CADASTRO = E.CIDADE_CONTABILIDADE "
            "WHERE E.CADASTRO = :CADASTRO");
        dataSet().open();

        forms::Catalogo cidades{QStringLiteral("frmcad_cidade"), QStringLiteral("frmcons_cidade"),
                                "CAD_CIDADE", "NOME"};
        QToolButton* sbcidade = lugares::linha_codigo_nome(
            this, formulario(), QStringLiteral("edtcidade"), "sbcidade",
            {ui::edit("edtnome_cidade", QStringLiteral("Nome da Cidade"), "NOME_CIDADE", 250),
             ui::edit("edtestado", QStringLiteral("Estado"), "ESTADO", 40)},
            controle(QStringLiteral("edtcnpj_cpf")));
        new forms::CampoCodigo(this, static_cast<QLineEdit*>(controle(QStringLiteral("edtcidade"))),
                               sbcidade, dataSet(), "CIDADE", "NOME_CIDADE", cidades,
                               [this] { return emAlteracao(); });
        QToolButton* sbcidade_contabilidade = lugares::linha_codigo_nome(
            this, formulario(), QStringLiteral("edtcidade_contabilidade"), "sbcidade_contabilidade",
            {ui::edit("edtnome_cidade_contabilidade", QStringLiteral("Nome da Cidade"),
                      "NOME_CIDADE_CONTABILIDADE", 250)},
            controle(QStringLiteral("edtfone_contabilidade")));
        new forms::CampoCodigo(
            this, static_cast<QLineEdit*>(controle(QStringLiteral("edtcidade_contabilidade"))),
            sbcidade_contabilidade, dataSet(), "CIDADE_CONTABILIDADE", "NOME_CIDADE_CONTABILIDADE",
            cidades, [this] { return emAlteracao(); });

        ligaIdentidade();

        // The hash steps around the apply, in its transaction.
        provider().beforeUpdateRecord = [this, antes = provider().beforeUpdateRecord](
                                            db::Provider& p, db::DeltaRecord& delta,
                                            db::UpdateKind kind, bool& feito) {
            if (antes) {
                antes(p, delta, kind, feito);
            }
            if (kind == db::UpdateKind::Insert) {
                // A new company is signed with its final code (taken just above).
                QStringList valores;
                for (const char* c : instalacao::kColunasIdentidadeEmpresa) {
                    const db::Value& v = delta.newValue(c);
                    valores << (v.isNull() ? QString() : v.asString());
                }
                delta.setNewValue("HASH_MD5",
                                  QString::fromLatin1(instalacao::hash_valores_empresa(valores)));
                delta.setNewValue("HASH_MD5_QUANTIDADE", instalacao::kColunasHashEmpresa);
            } else if (kind == db::UpdateKind::Delete) {
                // Its state registrations go with it.
                db::Statement st(dm->Firebird,
                                 "DELETE FROM CAD_IT_EMPRESA_INSCRICAO WHERE EMPRESA = :EMPRESA",
                                 dm->Firebird.openTransaction());
                st.param("EMPRESA") = delta.oldValue("CADASTRO");
                st.execute();
            }
        };
        provider().afterUpdateRecord = [this, antes = provider().afterUpdateRecord](
                                           db::Provider& p, db::DeltaRecord& delta,
                                           db::UpdateKind kind) {
            if (antes) {
                antes(p, delta, kind);
            }
            if (kind == db::UpdateKind::Modify && reassina_) {
                const int codigo = delta.newValue("CADASTRO").asInteger();
                db::Transaction* t = dm->Firebird.openTransaction();
                const QByteArray hash = instalacao::hash_empresa(dm->Firebird, codigo, t);
                db::Statement st(dm->Firebird,
                                 " UPDATE CAD_EMPRESA SET             HASH_MD5 = :HASH_MD5,"
                                 " HASH_MD5_QUANTIDADE = :QUANTIDADE WHERE CADASTRO = :CADASTRO",
                                 t);
                st.param("HASH_MD5") = QString::fromLatin1(hash);
                st.param("QUANTIDADE") = instalacao::kColunasHashEmpresa;
                st.param("CADASTRO") = codigo;
                st.execute();
            }
        };
    }

protected:
    void aposAbrir() override { ligaIdentidade(); }
    void novoRegistro() override { ligaIdentidade(); }

    void valida() override {
        auto& ds = dataSet();
        const auto exige = [&](const QString& valor, const char* nome, const QString& rotulo) {
            if (verifica_campo_nao_informado(valor, rotulo)) {
                controle(QString::fromLatin1(nome))->setFocus();
                throw Abort();
            }
        };
        const auto campo = [&](const char* c) { return ds.fieldByName(c).asString(); };
        exige(campo("NOME"), "edtnome", QStringLiteral("Nome da Empresa"));
        exige(campo("FANTASIA"), "edtfantasia", QStringLiteral("Nome Fantasia da Empresa"));
        exige(campo("CIDADE"), "edtcidade", QStringLiteral("Cidade da Empresa"));
        exige(campo("NOME_RESPONSAVEL"), "edtnome_responsavel",
              QStringLiteral("Nome do Responsável da Empresa"));
        // The accountant is required by the SPED switch of the company edited here.
        if (campo("GERA_SPED_FISCAL") != QLatin1String("2")) {
            return;
        }
        exige(campo("NOME_CONTABILISTA"), "edtnome_contabilista",
              QStringLiteral("Nome do Contabilista"));
        exige(campo("CPF_CONTABILISTA"), "edtcpf_contabilista",
              QStringLiteral("CPF do Contabilista"));
        exige(campo("CRC_CONTABILISTA"), "edtcrc_contabilista",
              QStringLiteral("CRC do Contabilista"));
        exige(campo("CNPJ_CONTABILIDADE"), "edtcnpj_contabilidade",
              QStringLiteral("CNPJ da Contabilidade"));
        exige(campo("ENDERECO_CONTABILIDADE"), "edtendereco_contabilidade",
              QStringLiteral("Endereço da Contabilidade"));
        exige(campo("NUMERO_ENDERECO_CONTABILIDADE"), "edtnumero_endereco_contabilidade",
              QStringLiteral("Nº do Endereço da Contabilidade"));
        exige(campo("BAIRRO_CONTABILIDADE"), "edtbairro_contabilidade",
              QStringLiteral("Bairro da Contabilidade"));
        exige(somente_numeros(campo("CEP_CONTABILIDADE")), "edtcep_contabilidade",
              QStringLiteral("Cep da Contabilidade"));
        exige(campo("CIDADE_CONTABILIDADE"), "edtcidade_contabilidade",
              QStringLiteral("Cidade da Contabilidade"));
        exige(somente_numeros(campo("FONE_CONTABILIDADE")), "edtfone_contabilidade",
              QStringLiteral("Fone da Contabilidade"));
        exige(somente_numeros(campo("FAX_CONTABILIDADE")), "edtfax_contabilidade",
              QStringLiteral("Fax da Contabilidade"));
        exige(campo("EMAIL_CONTABILIDADE"), "edtemail_contabilidade",
              QStringLiteral("E-mail da Contabilidade"));
    }

    bool aplicaAlteracoes() override {
        // A stored row is signed again only when its stored values still match its hash.
        reassina_ = false;
        if (situacao_registro() == 0 && dataSet().updateStatus() == db::UpdateStatus::Modified) {
            const int codigo = dataSet().fieldByName("CADASTRO").asInteger();
            const QString gravado = dataSet().fieldByName("HASH_MD5").oldValue().asString();
            reassina_ = !gravado.isEmpty() && QString::fromLatin1(instalacao::hash_empresa(
                                                  dm->Firebird, codigo)) == gravado;
        }
        return forms::JanelaCadastro::aplicaAlteracoes();
    }

private:
    // Identity numbers (bound again whenever the row is read anew).
    void ligaIdentidade() {
        // Identity numbers: a valid CPF or CNPJ is stored formatted; the two CPF columns are only
        // wide enough for a CPF, so a CNPJ is refused there.
        const auto identidade = [this](const char* campo, const char* nome, bool somente_cpf) {
            dataSet().fieldByName(campo).onSetText = [this, nome, somente_cpf](db::Field& f,
                                                                               const QString& t) {
                if (t.trimmed().isEmpty()) {
                    f.clear();
                    return;
                }
                const bool valido =
                    valida_formata_cpf_cnpj(t) && (!somente_cpf || somente_numeros(t).size() == 11);
                if (!valido) {
                    if (auto* e = qobject_cast<QLineEdit*>(controle(QString::fromLatin1(nome)))) {
                        QTimer::singleShot(0, e, [e] {
                            e->setFocus();
                            e->selectAll();
                        });
                    }
                    mostra_mensagem(QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique..."),
                                    true);
                }
                f.setAsString(texto_retorno);
            };
        };
        identidade("CNPJ_CPF", "edtcnpj_cpf", false);
        identidade("CPF_RESPONSAVEL", "edtcpf_responsavel", true);
        identidade("CPF_CONTABILISTA", "edtcpf_contabilista", true);
        identidade("CNPJ_CONTABILIDADE", "edtcnpj_contabilidade", false);
    }

    bool reassina_ = false;
};

}  // namespace

void registra_tela_empresa() {
    forms::DeclaracaoCadastro d;
    d.tela = QStringLiteral("frmcad_empresa");
    d.titulo = QStringLiteral("Cadastro das Empresas");
    d.tela_consulta = QStringLiteral("frmcons_empresa");
    d.tabela = "CAD_EMPRESA";
    d.chave = forms::FonteChave::Gerador;
    d.descricao = ui::edit("edtnome", QStringLiteral("Razão Social da Empresa"), "NOME", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(80);
    const auto texto = [](const char* nome, const char* rotulo, const char* campo, int largura,
                          int maximo) {
        return ui::edit(nome, QString::fromUtf8(rotulo), campo, largura).maximo(maximo);
    };
    d.extras = {
        texto("edtfantasia", "Nome Fantasia da Empresa", "FANTASIA", 407, 80)
            .maiusculas()
            .obrigatorio(),
        texto("edtendereco", "Endereço", "ENDERECO", 300, 50).maiusculas(),
        ui::edit("edtnumero", QStringLiteral("Número"), "NUMERO", 80),
        texto("edtcomplemento", "Complemento", "COMPLEMENTO", 300, 50).maiusculas(),
        texto("edtbairro", "Bairro", "BAIRRO", 300, 50).maiusculas(),
        texto("edtcep", "Cep", "CEP", 100, 10),
        ui::edit("edtcidade", QStringLiteral("Cidade"), "CIDADE", 80).obrigatorio(),
        texto("edtcnpj_cpf", "Cnpj / Cpf", "CNPJ_CPF", 150, 18),
        texto("edtinscricao_estadual", "Insc. Estadual", "INSCRICAO_ESTADUAL", 150, 18),
        texto("edtinscricao_municipal", "Insc. Municipal", "INSCRICAO_MUNICIPAL", 150, 14),
        texto("edtfone_01", "Fone 01", "FONE_01", 120, 15),
        texto("edtfone_02", "Fone 02", "FONE_02", 120, 15),
        texto("edtfax", "Fax", "FAX", 120, 15),
        texto("edtnome_responsavel", "Nome do Responsável da Empresa", "NOME_RESPONSAVEL", 300, 50)
            .maiusculas()
            .obrigatorio(),
        texto("edtcpf_responsavel", "Cpf Responsável", "CPF_RESPONSAVEL", 120, 14),
        texto("edtemail", "E-mail", "EMAIL", 300, 60),
        texto("edthome_page", "Home Page", "HOME_PAGE", 300, 60),
        texto("edtnome_contabilista", "Nome do Contabilista", "NOME_CONTABILISTA", 300, 60)
            .maiusculas(),
        texto("edtcpf_contabilista", "CPF do Contabilista", "CPF_CONTABILISTA", 120, 14),
        texto("edtcrc_contabilista", "CRC do Contabilista", "CRC_CONTABILISTA", 120, 15),
        texto("edtcnpj_contabilidade", "CNPJ do Contabilista", "CNPJ_CONTABILIDADE", 150, 18),
        texto("edtcep_contabilidade", "CEP", "CEP_CONTABILIDADE", 100, 10),
        texto("edtendereco_contabilidade", "Endereço", "ENDERECO_CONTABILIDADE", 300, 60)
            .maiusculas(),
        texto("edtnumero_endereco_contabilidade", "Número", "NUMERO_ENDERECO_CONTABILIDADE", 80,
              10),
        texto("edtbairro_contabilidade", "Bairro", "BAIRRO_CONTABILIDADE", 300, 60).maiusculas(),
        texto("edtcomplemento_contabilidade", "Complemento", "COMPLEMENTO_CONTABILIDADE", 300, 60)
            .maiusculas(),
        ui::edit("edtcidade_contabilidade", QStringLiteral("Cidade"), "CIDADE_CONTABILIDADE", 80),
        texto("edtfone_contabilidade", "Fone", "FONE_CONTABILIDADE", 120, 15),
        texto("edtfax_contabilidade", "Fax", "FAX_CONTABILIDADE", 120, 15),
        texto("edtemail_contabilidade", "E-mail", "EMAIL_CONTABILIDADE", 300, 120),
        texto("edtregistro_junta", "Registro Junta", "REGISTRO_JUNTA", 150, 20),
        ui::edit("edtdata_registro_junta", QStringLiteral("Data Registro Junta"),
                 "DATA_REGISTRO_JUNTA", 100),
        texto("edtregistro_conselho", "Registro Conselho", "REGISTRO_CONSELHO", 150, 20),
        ui::edit("edtaliquota_icms_simples_nacional",
                 QStringLiteral("Alíquota ICMS Simples Nacional"), "ALIQUOTA_ICMS_SIMPLES_NACIONAL",
                 80),
    };
    d.rotulo_vazio = QStringLiteral("Nome da Empresa");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Empresa");
    d.item_exclusao = QStringLiteral("Empresa");
    d.mensagem_inexistente =
        QStringLiteral("Cadastro da Empresa não Informado ou Inexistente. Verifique...");
    registerScreen(d.tela, d.titulo, [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_empresa>(d, pai);
    });
}

}  // namespace zx::admin
