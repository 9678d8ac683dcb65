// The person record: its role pages, the ways other windows open it, its checks before a save
// and the lock that keeps two workstations from changing one person at once.

#include "registrations/pessoa/pessoa.h"
#include "registrations/pessoa/atendimento_cliente.h"
#include "registrations/pessoa/historico_pessoa.h"
#include "registrations/pessoa/biblioteca_ie.h"
#include "registrations/pessoa/listas_pessoa.h"
#include "registrations/pessoa/paginas_pessoa.h"
#include "registrations/pessoa/vinculo.h"
#include "registrations/lugares/linha_codigo.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/arquivos_processos.h"
#include "common/cnpj_cpf.h"
#include "common/conexao_banco.h"
#include "common/empresa_fiscal.h"
#include "common/envio_email.h"
#include "common/segredos.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/navegacao_cadastro.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formulario.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <map>
#include <tuple>

namespace zx::pessoa {
namespace {

// Compared with the person's PAIS in valida: the tax number and the state registration are
// demanded only of persons in this country.
constexpr int kBrasil = 1058;
// The six role flags of a person, stored as text: "2" is on and "1" is off, which is also what a
// new record starts with. The order here is only that of the loops; the pages follow the order of
// paginas_papeis.
const char* const kPapeis[] = {"TIPO_CLIENTE",   "TIPO_FORNECEDOR",     "TIPO_VENDEDOR",
                               "TIPO_FUNCIONARIO", "TIPO_TRANSPORTADORA", "TIPO_CONVENIO"};
// The inactive boxes that ask about open titles when ticked.
const char* const kInativos[] = {"cbcli_inativo", "cbfor_inativo", "cbven_inativo", "cbfun_inativo",
                                 "cbtra_inativo"};
// Boxes shown only while a flag (or list) stands on a value.
struct Dependencia {
    const char* campo;
    // Compared with the field's whole text, so it must match the stored value exactly, capitals
    // and spaces included.
    const char* valor;
    std::vector<const char*> controles;
};
// One table serves two uses: aposAbrir hangs a change handler on each campo, and mostraDependentes
// shows or hides the controls. A new dependency needs only an entry here, provided its field is
// part of the row.
const std::vector<Dependencia>& dependencias() {
    static const std::vector<Dependencia> d{
        {"CLI_PRAZO_VENCIMENTO_CREDIARIO", "Vencimento p/ Dia Fixo", {"edtcli_dia_vencimento_crediario"}},
        {"CLI_CONTRATO_MANUTENCAO",
         "2",
         {"cbcli_13_salario_manutencao", "cbreajuste_contrato_manutencao", "cbtipo_contrato_manutencao",
          "edtcli_dia_contrato_manutencao", "cbcli_mes_inicial_mensalidade", "edtcli_ano_inicial_mensalidade",
          "edtcli_valor_contrato_manutencao"}},
        {"FOR_OPERADORA_CARTAO", "2", {"edtfor_operadora_cartao_nome"}},
        {"FOR_GERA_PC_UNICO_FAIXA_CEP", "2", {"edtfor_cep_inicial_gera_unico_pc", "edtfor_cep_final_gera_unico_pc"}},
        {"EXPORTAR_ETIQUETA_API_FORNEC", "2", {"edtapi_fornecedor_etiqueta"}},
        {"USA_CONDICAO_PAGAMENTO_FIXA", "2", {"edtcon_condicao_pagamento"}},
    };
    return d;
}

QString chaveEmpresa(const char* campo) {
    // An unopened company query or a missing column gives an empty string, so a switch tested
    // against "2" counts as off rather than raising an error.
    auto* f = dm->qryempresa.active() ? dm->qryempresa.findField(campo) : nullptr;
    return f ? f->asString() : QString();
}

QString apenasDigitos(QString s) {
    return s.remove(QRegularExpression(QStringLiteral("[^0-9]")));
}

bool existePessoa(int codigo) {
    db::Statement st(dm->Firebird, "SELECT CADASTRO FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = codigo;
    st.execute();
    const bool achou = st.next();
    st.close();
    return achou;
}

// Brings every page holding the control to the front, so the control can take the focus.
void mostraPaginasDe(QWidget* w) {
    // Qt puts a tab page inside a QStackedWidget that belongs to the QTabWidget, so a page is
    // recognised by its parent and grandparent. The climb goes on to the top: a box on an inner
    // page has both that page and the role page around it brought forward.
    for (QWidget* filho = w; filho && filho->parentWidget(); filho = filho->parentWidget()) {
        auto* pilha = qobject_cast<QStackedWidget*>(filho->parentWidget());
        if (auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr) {
            abas->setCurrentWidget(filho);
        }
    }
}

}  // namespace

// Shows the page before focusing, because a widget on a background page cannot take the focus. It
// sits outside the unnamed namespace, so it can be called from other units.
void mostra_controle(QWidget* controle) {
    mostraPaginasDe(controle);
    controle->setFocus();
}

namespace {

// Builds on the generic registration window in a fixed order: the query, the pages, the links, the
// lists, then the placing of each box. After that, abertura decides from globals set by the caller
// what is shown first, valida checks the record, and aplicaAlteracoes writes the person together
// with its lists.
class Tfrmcad_pessoa : public forms::JanelaCadastro {
public:
    Tfrmcad_pessoa(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastro(std::move(d), pai) {
        // The names the codes bring come with the row (joined on their codes) and are never
        // written back.
        dataSet().close();
        // The column list grows from the declaration, so each entry of extras must name a distinct
        // column; membro_pessoa drops repeated ones before they get here.
        std::string sql = "SELECT P.CADASTRO, P.NOME, P.INATIVO";
        for (const auto& c : declaracao().extras) {
            sql += ", P." + c.campo;
        }
        // The country follows the city (poeCidade) and is stored: the invoice reads the person's.
        sql += ", P.ACERTO_CADASTRO, P.USUARIO_SISTEMA_INCLUSAO, P.SENHA_BASE_REPRESENTACAO, P.PAIS";
        // The name of the user who registered the person, at the foot of the window.
        sql += ", (SELECT U.NOME FROM CAD_USUARIO_SISTEMA U WHERE U.EMPRESA = " + std::to_string(empresa_atual) +
               " AND U.CADASTRO = P.USUARIO_SISTEMA_INCLUSAO) AS NOME_USUARIO_SISTEMA";
        std::string juncoes;
        int n = 0;
        for (const auto& l : ligacoes()) {
            // The aliases run V1, V2 and so on in the order of ligacoes. That keeps links to the
            // same table apart, as CAD_CIDADE and CAD_PESSOA are each linked more than once.
            vinculos::junta(l.v, "V" + std::to_string(++n), "P", empresa_atual, sql, juncoes);
        }
        provider().setSql(sql + " FROM CAD_PESSOA P" + juncoes + " WHERE P.CADASTRO = :CADASTRO");
        dataSet().open();

        // The pages come first: the password box and the photo look up their page by name, and
        // liga asks pagina_ whether a code box sits on a page.
        montaPaginas();
        montaSenhaRepresentacao();
        montaFoto();
        for (const auto& l : ligacoes()) {
            liga(l);
        }
        // The lists know the person only through these callbacks, so they see the record as it is
        // at the moment of the call and not as it was when the window was built.
        ListasPessoa::Regras regras;
        regras.editavel = [this] { return emAlteracao(); };
        regras.entra = [this] { validaEPosta(); };
        // Hands out the code taken by the insert only while situacao_registro() is 1; otherwise
        // the answer is null.
        regras.codigo_novo = [this] { return situacao_registro() == 1 ? codigoTomado_ : db::Value(); };
        regras.codigo = [this] { return dataSet().fieldByName("CADASTRO").value(); };
        regras.nome = [this] { return dataSet().fieldByName("NOME").asString(); };
        listas_ = std::make_unique<ListasPessoa>(this, std::move(regras));
        // The code the person takes as it is written: its lists' new rows carry it.
        provider().beforeUpdateRecord = [this, antes = provider().beforeUpdateRecord](
                                            db::Provider& p, db::DeltaRecord& delta, db::UpdateKind kind, bool& feito) {
            // The handler set before this one is kept and run first, so the code is read below
            // from the record as that handler leaves it.
            if (antes) {
                antes(p, delta, kind, feito);
            }
            if (kind == db::UpdateKind::Insert) {
                codigoTomado_ = delta.newValue("CADASTRO");
            }
        };
        if (existe()) {
            listas_->carrega(dataSet().fieldByName("CADASTRO").value());
        }
        // Runs after liga, which fills linhas_, since posiciona prefers the line built for a
        // linked code over the bare box. The walk is in name order; the cell comes from the
        // position stored with each name.
        for (const auto& lugar : pagina_) {
            posiciona(lugar.first);
        }

        for (const char* p : kPapeis) {
            auto* caixa = qobject_cast<QCheckBox*>(controle(nomeDoCampo(p)));
            // A role can change through its box or through its field. This covers the box, and the
            // onChange set in aposAbrir covers the field; both end in mostraPapeis, which can run
            // twice without harm.
            connect(caixa, &QCheckBox::toggled, this, [this] { mostraPapeis(); });
        }
        for (const char* nome : kInativos) {
            auto* caixa = qobject_cast<QCheckBox*>(controle(QLatin1String(nome)));
            // The signal clicked fires for the user's own click and not for setChecked, which lets
            // confirmaInativo untick the box without asking again.
            connect(caixa, &QCheckBox::clicked, this, [this, caixa](bool marcado) {
                executa([this, caixa, marcado] { confirmaInativo(caixa, marcado); });
            });
        }
        forms::GuardaAlteracoes guarda;
        guarda.pergunta_inclusao = QStringLiteral("O Sistema detectou que o registro da Pessoa não foi salvo.\n\n"
                                                  "Deseja realmente sair da tela e desfazer a inclusão?");
        guarda.pergunta_alteracao = QStringLiteral("O Sistema detectou que os dados da Pessoa foram alterados.\n\n"
                                                   "Deseja realmente sair da tela e desfazer as alterações?");
        // The lists are data sets of their own, so their unsaved rows have to be reported to the
        // exit question separately. The null test covers a call made before the lists exist.
        guarda.pendentes = [this] { return listas_ && listas_->pendentes(); };
        guardaAlteracoes(std::move(guarda));
        montaRodape();
        controle(QStringLiteral("cbconsumidor_final"))
            ->setToolTip(QStringLiteral("Marque esta opção quando a pessoa não for revender o produto (pessoa física "
                                        "será sempre consumidor final)"));
    }

protected:
    bool verificaAcesso(bool& fecha) override {
        // When the base refuses, its answer and the value it gave fecha go back untouched and
        // abertura does not run.
        if (!forms::JanelaCadastro::verificaAcesso(fecha)) {
            return false;
        }
        // The company's switches show or hide what it does not use.
        const bool desconto = chaveEmpresa("USA_DESCONTO_CLIENTE_VENDA") == QLatin1String("2");
        // The box and its label are separate widgets and have to be shown or hidden together.
        controle(QStringLiteral("edtcli_percentual_desconto_venda"))->setVisible(desconto);
        formulario().rotulo(QStringLiteral("edtcli_percentual_desconto_venda"))->setVisible(desconto);
        auto* cliente = findChild<QTabWidget*>(QStringLiteral("pgcliente"));
        // Hiding the tab leaves its page and boxes in existence, so bindings and code that look
        // them up by name still work.
        cliente->setTabVisible(cliente->indexOf(controle(QStringLiteral("tscontrato_manutencao"))),
                               chaveEmpresa("UTILIZA_CONTRATO_MANUTENCAO") == QLatin1String("2"));
        cliente->setTabVisible(cliente->indexOf(controle(QStringLiteral("tscartao_fidelidade"))),
                               chaveEmpresa("UTILIZA_CARTAO_FIDELIDADE") == QLatin1String("2"));
        // The opening is the person's own (the family's is its last case).
        fecha = false;
        abertura();
        return false;
    }

    // Hangs the typing rules and change handlers on the fields, then brings the lists, pages,
    // dependent boxes, password, user name and photo in line with the row just opened. An
    // onSetText handler stands in for the plain storing of typed text, so each one writes the
    // field itself; returning early discards what was typed.
    void aposAbrir() override {
        auto& ds = dataSet();
        // The registration kind and the number decide each other; typed only while "Gravar" is on.
        ds.fieldByName("TIPO_IE").onSetText = [this](db::Field& f, const QString& texto) {
            if (!gravacaoLiberada()) {
                return;
            }
            f.setAsString(texto);
            auto& ie = dataSet().fieldByName("IE_RG");
            // Choosing ISENTO writes the same word as the number. Leaving ISENTO clears the number
            // only if it still is that word, so a real number survives a change between the other
            // two kinds.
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
            // Typing ISENTA, or typing anything while the kind is ISENTO, stores ISENTO in both
            // fields. To enter a real number the kind has to be changed first.
            if (texto == QLatin1String("ISENTA") || tipo.asString() == kIsento) {
                f.setAsString(kIsento);
                tipo.setAsString(kIsento);
            } else {
                // The tax number is kept formatted, so its length tells the two documents apart: a
                // CNPJ such as 00.000.000/0000-00 has 18 characters and gives CONTRIBUINTE, while
                // a CPF has 14 and gives NÃO CONTRIBUINTE, as does an empty field.
                tipo.setAsString(dataSet().fieldByName("CNPJ_CPF").asString().size() == 18
                                     ? QStringLiteral("CONTRIBUINTE")
                                     : QStringLiteral("NÃO CONTRIBUINTE"));
            }
        };
        ds.fieldByName("CNPJ_CPF").onSetText = [this](db::Field& f, const QString& texto) { cnpjDigitado(f, texto); };
        // The other persons' numbers on the pages: checked and stored formatted as well.
        const std::pair<const char*, const char*> documentos[] = {
            {"CLI_CNPJ_CPF_CONJUGE", "edtcli_cnpj_cpf_conjuge"},
            {"CLI_CNPJ_CPF_LOCAL_ENTREGA", "edtcli_cnpj_cpf_local_entrega"},
            {"CLI_CPF_RESPONSAVEL", "edtcli_cpf_responsavel"},
            {"CLI_CPF_RESPONSAVEL_02", "edtcli_cpf_responsavel_02"},
        };
        for (const auto& [campo, caixa] : documentos) {
            // Only the wording depends on the column's name; documentoDigitado applies the same
            // check to all four fields.
            const QString mensagem = QString::fromLatin1(campo).contains(QLatin1String("RESPONSAVEL"))
                                         ? QStringLiteral("C.P.F. Inválido. Verifique...")
                                         : QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique...");
            ds.fieldByName(campo).onSetText = [this, mensagem, caixa = QLatin1String(caixa)](
                                                  db::Field& f, const QString& texto) {
                documentoDigitado(f, texto, mensagem, caixa);
            };
        }
        // Whoever receives the orders is only written in the stored form.
        ds.fieldByName("CNPJ_EMPRESA_RECEBE_VENDA").onSetText = [](db::Field& f, const QString& texto) {
            if (texto.trimmed().isEmpty()) {
                f.clear();
                return;
            }
            valida_formata_cpf_cnpj(texto);
            f.setAsString(texto_retorno);
        };
        // An agreement closes on a day from 0 to 29 (empty: 0); any other day is refused.
        ds.fieldByName("CON_DIA_FECHAMENTO_CONVENIO").onSetText = [](db::Field& f, const QString& texto) {
            bool ok = true;
            // Text that is not a number leaves ok false and is refused in the same way as 30 or
            // -1.
            const int dia = texto.trimmed().isEmpty() ? 0 : texto.trimmed().toInt(&ok);
            if (ok && dia >= 0 && dia <= 29) {
                f.setValue(db::Value(dia));
                return;
            }
            f.clear();
            mostra_mensagem(QStringLiteral("Dia do Fechamento inválido. Verifique!"));
        };
        for (const auto& dep : dependencias()) {
            // The handler does not care which field changed: mostraDependentes works out all the
            // dependencies again.
            ds.fieldByName(dep.campo).onChange = [this](db::Field&) { mostraDependentes(); };
        }
        for (const char* f : {"CLI_BLOQUEAR_VENDA_CREDIARIO", "CLI_BLOQUEAR_VENDA_CHEQUE"}) {
            ds.fieldByName(f).onChange = [this](db::Field&) { mostraDependentes(); };
        }
        for (const char* p : kPapeis) {
            ds.fieldByName(p).onChange = [this](db::Field&) { mostraPapeis(); };
        }
        if (listas_) {
            // A person not yet stored has no list rows to read, so a null code is passed.
            listas_->carrega(existe() ? ds.fieldByName("CADASTRO").value() : db::Value());
        }
        mostraPapeis();
        mostraDependentes();
        if (existe()) {
            mostraPrimeiroPapel();
        }
        mostraSenhaRepresentacao();
        mostraUsuario();
        carrega_foto_cliente();
        fotografa();
    }

    // Fills in who registers the person, but only for a user who may save. The calls after it
    // repeat the end of aposAbrir, because a new row brings flags, a password, a user and a photo
    // of its own.
    void novoRegistro() override {
        if (permite_gravar_tela) {
            auto& ds = dataSet();
            ds.fieldByName("USUARIO_SISTEMA_INCLUSAO").setValue(usuario_logado);
            ds.fieldByName("NOME_USUARIO_SISTEMA").setAsString(nome_usuario_logado);
        }
        mostraPapeis();
        mostraDependentes();
        mostraSenhaRepresentacao();
        mostraUsuario();
        carrega_foto_cliente();
        fotografa();
    }

    // After a save in a window opened to take in one person, the window closes; a clearing without
    // a save finds gravou_ false and leaves it open. The close is queued so that the clearing in
    // progress can finish first.
    void aoLimpar() override {
        if (listas_) {
            listas_->carrega(db::Value());
        }
        mostraPaginasDe(controle(QStringLiteral("tscomplementares")));
        if (gravou_ && fechaAposGravar_) {
            QTimer::singleShot(0, this, &QDialog::reject);
        }
        gravou_ = false;
    }

    // Hands the person and its lists to one save. Rows still being typed in the lists are closed
    // before the changes are counted, or they would be missed. A record with no change counts as
    // saved, and the result stays in gravou_ for apagaFotoExcluida and aoLimpar.
    bool aplicaAlteracoes() override {
        // No other workstation may hold the row while it is written.
        bloqueia();
        libera();
        // A row typed and not yet left is the clerk's as much as a posted one.
        listas_->fechaLinhas();
        // The person heads the list, because the new rows of the lists carry the code that its
        // insert puts into codigoTomado_.
        std::vector<db::ClientDataSet*> todos{&dataSet()};
        bool algum = dataSet().changeCount() > 0;
        for (auto* l : listas_->gravacao()) {
            // Each list goes in even when unchanged; algum only decides whether there is anything
            // to save at all.
            todos.push_back(l);
            algum = algum || l->changeCount() > 0;
        }
        // Cleared before each attempt, so that a code left by an earlier one is not handed to the
        // lists.
        codigoTomado_ = db::Value();
        gravou_ = !algum || salva_alteracoes(dm->Firebird, todos);
        if (!gravou_) {
            for (auto* l : listas_->gravacao()) {
                // The save was refused, so the rows are kept and whatever shows them is notified.
                ui::FonteDados::avisaMudanca(*l);
            }
        }
        // Must follow the assignment of gravou_, which decides whether the photo may go.
        apagaFotoExcluida();
        return gravou_;
    }

    // Only notes the code. The photo is removed later, in apagaFotoExcluida, once the outcome of
    // the save is known.
    void excluiDependentes() override { excluida_ = codigo_registro_atual; }

    // Stops at the first failure: the box at fault is shown and focused, and Abort leaves the
    // method. It writes nothing to the database but does change the row, since the password, the
    // city's data, the dates and the phones are put into it. Besides the save, validaEPosta runs
    // it when a list is entered or a photo is added.
    void valida() override {
        auto& ds = dataSet();
        // The password box is not bound to the row by the form, so its text is taken over before
        // anything else.
        guardaSenhaRepresentacao();
        const auto texto = [&](const char* campo) { return ds.fieldByName(campo).asString().trimmed(); };
        // Does not return. The helpers exige and recusa rely on that, and so do the later checks,
        // which take the earlier ones as passed.
        const auto foca = [&](const char* nome) {
            mostra_controle(controle(QString::fromLatin1(nome)));
            throw Abort();
        };
        const auto exige = [&](const char* campo, const char* nome, const QString& rotulo) {
            if (verifica_campo_nao_informado(texto(campo), rotulo)) {
                foca(nome);
            }
        };
        const auto recusa = [&](const QString& mensagem, const char* nome) {
            mostra_mensagem(mensagem);
            foca(nome);
        };
        // Works for any flag of the row, roles and settings alike; a null or "1" counts as not
        // ticked.
        const auto marcado = [&](const char* campo) { return texto(campo) == QLatin1String("2"); };
        // A new person never takes code 0 or below (a blank code field would give it 0).
        if (situacao_registro() != 1 && ds.fieldByName("CADASTRO").asInteger() < 1) {
            verifica_valor_nao_informado(QStringLiteral("Cadastro da Pessoa"), ds.fieldByName("CADASTRO").asInteger());
            foca("edtcadastro");
        }
        bool algum = false;
        for (const char* p : kPapeis) {
            algum = algum || marcado(p);
        }
        if (!algum) {
            // An empty text is passed so that the common message for a missing field appears with
            // this label.
            verifica_campo_nao_informado(QString(), QStringLiteral("Tipo da Pessoa"));
            foca("cbtipo_cliente");
        }
        // Has to come before the country and the state are read: a city code typed since the
        // record was opened brings them only here.
        atualizaCidade();
        const bool sped = chaveEmpresa("GERA_SPED_FISCAL") == QLatin1String("2");
        // Persons abroad skip both document checks. With the fiscal file switch on, the tax number
        // is required even if the company's own setting does not ask for it.
        if (ds.fieldByName("PAIS").asInteger() == kBrasil) {
            if (sped || chaveEmpresa("CNPJ_CPF_OBRIGATORIO_PESSOA") == QLatin1String("2")) {
                exige("CNPJ_CPF", "edtcnpj_cpf", QStringLiteral("CNPJ / CPF da Pessoa"));
            }
            if (chaveEmpresa("IE_RG_OBRIGATORIO_PESSOA") == QLatin1String("2") &&
                texto("TIPO_IE") == QStringLiteral("CONTRIBUINTE")) {
                exige("IE_RG", "edtie_rg", QStringLiteral("IE / RG da Pessoa"));
                // Only a CNPJ, with 14 digits once the punctuation is gone, has its registration
                // checked against the state. A CPF leaves 11 digits and needs no more than a
                // filled field.
                if (apenasDigitos(texto("CNPJ_CPF")).size() == 14 &&
                    !valida_inscricao_estadual_biblioteca(texto("IE_RG"), texto("ESTADO"))) {
                    // Named whose it is: opened by an import, the clerk did not type it.
                    recusa(QStringLiteral("A Inscrição Estadual %1 de %2 (CNPJ %3) não é Válida para o Estado %4. "
                                          "Verifique...")
                               .arg(texto("IE_RG").trimmed(), texto("NOME").trimmed(), texto("CNPJ_CPF").trimmed(),
                                    texto("ESTADO").trimmed()),
                           "edtie_rg");
                }
            }
        }
        exige("NOME", "edtnome", QStringLiteral("Razão Social / Nome da Pessoa"));
        // A person who is only, say, a supplier may go without street, number and district unless
        // the fiscal file is generated. The city, below, is required of everyone.
        if (sped || marcado("TIPO_CLIENTE")) {
            exige("ENDERECO", "edtendereco", QStringLiteral("Endereço da Pessoa"));
            exige("NUMERO_ENDERECO", "edtnumero_endereco", QStringLiteral("Nº do Endereço da Pessoa"));
            exige("BAIRRO", "edtbairro", QStringLiteral("Bairro da Pessoa"));
        }
        exige("CIDADE", "edtcidade", QStringLiteral("Cidade da Pessoa"));
        if (marcado("CLI_CONTRATO_MANUTENCAO")) {
            // An empty day reads as 0 and gets the first message, while 29 gets the second. The
            // limit of 28 is a day that every month has.
            const int dia = ds.fieldByName("CLI_DIA_CONTRATO_MANUTENCAO").asInteger();
            if (dia < 1) {
                recusa(QStringLiteral("Dia do Vencimento do Contrato de Manutenção não Informado ou Inválido. Verifique..."),
                       "edtcli_dia_contrato_manutencao");
            }
            if (dia > 28) {
                recusa(QStringLiteral("Dia do Vencimento do Contrato de Manutenção Inválido. Somente é Possível Lançar o "
                                      "Vencimento entre os dias 01 à 28"),
                       "edtcli_dia_contrato_manutencao");
            }
            exige("CLI_MES_INICIAL_MENSALIDADE", "cbcli_mes_inicial_mensalidade",
                  QStringLiteral("Mês Inicial da Mensalidade"));
            if (ds.fieldByName("CLI_ANO_INICIAL_MENSALIDADE").asInteger() < 1) {
                recusa(QStringLiteral("Ano Inicial da Mensalidade do Contrato de Manutenção não Informado ou Inválido. "
                                      "Verifique..."),
                       "edtcli_ano_inicial_mensalidade");
            }
            // This common check shows its own message and returns true for a missing value, so
            // only the focus is left to set.
            if (verifica_valor_nao_informado(QStringLiteral("Valor do Contrato de Manutenção"),
                                             ds.fieldByName("CLI_VALOR_CONTRATO_MANUTENCAO").asFloat())) {
                foca("edtcli_valor_contrato_manutencao");
            }
        }
        // Asked again at save time, because the other person's flag can change after the code was
        // stored. An empty agreement passes.
        if (!ds.fieldByName("CLI_CONVENIO").isNull()) {
            QString nome;
            if (!eConvenio(ds.fieldByName("CLI_CONVENIO").asInteger(), nome)) {
                recusa(QStringLiteral("A Empresa ") + nome + QStringLiteral(" não trabalha com Convênio. Verifique..."),
                       "edtcli_convenio");
            }
        }
        if (marcado("TIPO_FUNCIONARIO")) {
            exige("FUN_EMPRESA", "edtfun_empresa", QStringLiteral("Empresa do Funcionário"));
        }
        // The address is demanded only while both the carrier role and the notice are on, so a
        // carrier without notices can be saved without one.
        if (marcado("TIPO_TRANSPORTADORA") && marcado("TRA_ENVIAR_COMUNICADO_NFE")) {
            exige("EMAIL", "edtemail", QStringLiteral("E-mail da Transportadora"));
        }
        // The text is the one dependencias uses to show the day box, so the day is demanded in the
        // case in which the user can see its box. The range is 1 to 28, as for the contract.
        if (texto("CLI_PRAZO_VENCIMENTO_CREDIARIO") == QStringLiteral("Vencimento p/ Dia Fixo")) {
            const int dia = ds.fieldByName("CLI_DIA_VENCIMENTO_CREDIARIO").asInteger();
            if (dia < 1) {
                recusa(QStringLiteral("Dia do Vencimento do Crediário não Informado ou Inválido. Verifique..."),
                       "edtcli_dia_vencimento_crediario");
            }
            if (dia > 28) {
                recusa(QStringLiteral("Dia do Vencimento do Crediário Inválido. Somente é Possível Lançar o Vencimento "
                                      "entre os dias 01 à 28"),
                       "edtcli_dia_vencimento_crediario");
            }
        }
        // Blocking by days overdue needs a number of days; an empty field reads as 0 and is
        // refused. A person no longer ticked as a customer is not held up by the setting.
        if (marcado("TIPO_CLIENTE") && marcado("CLI_BLOQUEAR_VENDA_DIAS_ATRASO") &&
            ds.fieldByName("CLI_QUANTIDADE_DIAS_ATRASO").asInteger() < 1) {
            recusa(QStringLiteral("Quantidade de Dias de Atraso não Informado ou Inválido. Verifique..."),
                   "edtcli_quantidade_dias_atraso");
        }
        // The condition's box is shown only while the fixed condition is on, and it is required in
        // that same case.
        if (marcado("TIPO_CONVENIO") && marcado("USA_CONDICAO_PAGAMENTO_FIXA")) {
            exige("CON_CONDICAO_PAGAMENTO", "edtcon_condicao_pagamento", QStringLiteral("Condição de Pagamento"));
        }
        // The post step.
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.edit();
        }
        const QDate hoje = QDate::currentDate();
        // The two registration dates are set once: a later save finds them filled and leaves them,
        // whereas the update date below moves each time this runs.
        if (marcado("TIPO_CLIENTE") && ds.fieldByName("CLI_DATA_CADASTRO").isNull()) {
            ds.fieldByName("CLI_DATA_CADASTRO").setValue(db::Value(hoje));
        }
        if (marcado("TIPO_FORNECEDOR") && ds.fieldByName("FOR_DATA_CADASTRO").isNull()) {
            ds.fieldByName("FOR_DATA_CADASTRO").setValue(db::Value(hoje));
        }
        // Reviewed for the fiscal registration review, phones in the stored form.
        ds.fieldByName("ACERTO_CADASTRO").setAsString(QStringLiteral("2"));
        ds.fieldByName("CLI_DATA_ULTIMA_ATUALIZACAO").setValue(db::Value(hoje));
        for (const char* f : {"FONE_01", "FONE_02", "FAX", "CELULAR"}) {
            // An empty phone stays null instead of becoming an empty text.
            if (!ds.fieldByName(f).isNull()) {
                ds.fieldByName(f).setAsString(normaliza_fone(ds.fieldByName(f).asString()));
            }
        }
    }

    // Returning true keeps an event from its target; whatever is not claimed here goes on to the
    // base window.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::ReadOnlyChange && senhaRepresentacao_ &&
            alvo == controle(QStringLiteral("edtusuario_base_representacao"))) {
            // Follows the user box beside it: the password box is no part of the form and would
            // otherwise keep the state it was built with.
            senhaRepresentacao_->setReadOnly(static_cast<QLineEdit*>(alvo)->isReadOnly());
        }
        if (evento->type() == QEvent::FocusIn && qobject_cast<QPlainTextEdit*>(alvo) &&
            isAncestorOf(static_cast<QWidget*>(alvo))) {
            enterDuploMemo(nullptr);  // the memo's own filter puts the caret at the end
        }
        if (evento->type() == QEvent::KeyPress) {
            auto* w = qobject_cast<QWidget*>(alvo);
            // Keys meant for another window, such as a dialog opened from this one, are left
            // alone.
            if (w && w->window() == this && isAncestorOf(w) && teclaPessoa(w, static_cast<QKeyEvent*>(evento))) {
                return true;
            }
        }
        if (evento->type() == QEvent::MouseButtonRelease && alvo == controle(QStringLiteral("lblhistorico"))) {
            // The history link is a plain label without a click signal, so its click is caught as
            // a mouse release.
            executa([this] { historico(); });
            return true;
        }
        return forms::JanelaCadastro::eventFilter(alvo, evento);
    }

    void done(int resultado) override {
        // When the user declines to discard changes, the window stays open because the base done
        // is not called. The two globals are cleared only after that point, so a cancelled close
        // keeps them and a real one does not pass them on to the next person window. An invisible
        // window closes without the question.
        if (isVisible() && !podeDescartar()) {
            return;
        }
        gravacao_automatica_pessoa = false;
        cadastra_fornecedor = false;
        forms::JanelaCadastro::done(resultado);
    }

public:
    // Lets lista_pessoa hand a list's data set to code outside this class.
    ListasPessoa& listas() { return *listas_; }

private:
    // Entering a list: the person's checks and its post into memory, nothing written.
    void validaEPosta() {
        // A failed check throws, which also keeps the caller from going on into the list or the
        // photo dialog.
        valida();
        auto& ds = dataSet();
        if (ds.state() == db::ClientDataSet::State::Edit || ds.state() == db::ClientDataSet::State::Insert) {
            ds.post();
        }
    }

    static inline const QString kIsento = QStringLiteral("ISENTO");

    QPushButton* botao(const char* nome) const { return findChild<QPushButton*>(QLatin1String(nome)); }

    // The enabled state of the save button serves as the test of whether the row may be changed;
    // typing handlers, photo buttons and one kind of link all ask it.
    bool gravacaoLiberada() const {
        QWidget* g = controle(QStringLiteral("btngravar"));
        return g && g->isEnabled();
    }

    // Finds the box declared for a column. Each column stands once in extras, so the first match
    // is the only one; an unknown column gives an empty name.
    QString nomeDoCampo(const char* campo) const {
        for (const auto& c : declaracao().extras) {
            if (c.campo == campo) {
                return c.nome;
            }
        }
        return {};
    }

    // --- pages ------------------------------------------------------------------------------

    QGridLayout* grade(QWidget* pagina) {
        // A widget holds only one layout, so a grid already there is reused.
        auto* g = qobject_cast<QGridLayout*>(pagina->layout());
        return g ? g : new QGridLayout(pagina);
    }

    // Works in two passes. The first creates a tab for each role and, where the role has inner
    // pages, a second tab widget inside it, noting each by name in abas. The second creates the
    // inner pages in the tab widget they name, or takes the role page itself when they name none,
    // and records a position for each field.
    void montaPaginas() {
        auto* papeis = new QTabWidget(this);
        papeis->setObjectName(QStringLiteral("pgpessoa"));
        std::map<QString, QTabWidget*> abas{{QStringLiteral("pgpessoa"), papeis}};
        for (const auto& p : paginas_papeis()) {
            auto* w = new QWidget;
            w->setObjectName(QLatin1String(p.pagina));
            papeis->addTab(w, p.titulo);
            if (p.interno) {
                auto* interno = new QTabWidget(w);
                interno->setObjectName(QLatin1String(p.interno));
                (new QVBoxLayout(w))->addWidget(interno);
                abas[QLatin1String(p.interno)] = interno;
            }
        }
        for (const auto& p : paginas_pessoa()) {
            QWidget* w = p.controle ? new QWidget : controle(QLatin1String(p.nome));
            if (p.controle) {
                w->setObjectName(QLatin1String(p.nome));
                // The tab widget named here must have been noted by the first pass, which is why
                // the role pages are built before their inner ones.
                abas[QLatin1String(p.controle)]->addTab(w, p.titulo);
            }
            auto* g = grade(w);
            int n = 0;
            for (const auto& c : p.campos) {
                // A column shown on two pages has its second box bound here.
                if (!controle(c.nome)) {
                    formulario().adiciona(c);
                }
                // Positions count from 0 on each page, in the order of the page's fields;
                // posiciona turns them into cells later. A name listed again would take its last
                // place.
                pagina_[c.nome] = {g, n++};
            }
            g->setRowStretch(g->rowCount(), 1);
        }
        formulario().layout()->addWidget(papeis);
    }

    // Puts the control (its label, any search button and names) into its page's cell.
    void posiciona(const QString& nome) {
        auto it = pagina_.find(nome);
        if (it == pagina_.end()) {
            return;
        }
        auto [g, n] = it->second;
        auto* caixa = new QVBoxLayout;
        if (auto* r = formulario().rotulo(nome); r && r->parentWidget() == this) {
            caixa->addWidget(r);
        }
        auto l = linhas_.find(nome);
        // For a linked code the whole line goes in: box, button and names. Adding only the box
        // would tear it out of that line.
        if (l != linhas_.end()) {
            caixa->addLayout(l->second);
        } else {
            caixa->addWidget(controle(nome));
        }
        // Three columns where the screen is wide enough for them, two on a 1366-pixel one.
        const QScreen* tela = QGuiApplication::primaryScreen();
        const int colunas = tela && tela->availableGeometry().width() >= 1600 ? 3 : 2;
        // Fields fill the rows from left to right: the one at position 7 lands in row 2, column 1
        // with three columns, and in row 3, column 1 with two. Column 3 is never used by fields,
        // which leaves it to the photo.
        g->addLayout(caixa, n / colunas, n % colunas);
    }

    // Each role box shows its page while ticked.
    void mostraPapeis() {
        // The two early returns cover a closed data set and pages that are not built yet, since
        // field changes can lead here at either time.
        if (!dataSet().active()) {
            return;
        }
        auto* papeis = findChild<QTabWidget*>(QStringLiteral("pgpessoa"));
        if (!papeis) {
            return;
        }
        for (const auto& p : paginas_papeis()) {
            auto* f = dataSet().findField(p.papel);
            // A column missing from the row counts as a role that is off.
            const bool ligado = f && f->asString() == QLatin1String("2");
            QWidget* w = controle(QLatin1String(p.pagina));
            papeis->setTabVisible(papeis->indexOf(w), ligado);
            // The page is disabled as well as hidden, so its boxes cannot take the focus while the
            // role is off.
            w->setEnabled(ligado);
        }
        bool algum = false;
        for (int i = 0; i < papeis->count(); ++i) {
            algum = algum || papeis->isTabVisible(i);
        }
        // With no role ticked the whole tab widget goes, so no empty frame is left behind.
        papeis->setVisible(algum);
    }

    // A person read shows the page of its first role.
    void mostraPrimeiroPapel() {
        for (const auto& p : paginas_papeis()) {
            // Roles are tried in the order of their pages, and the return after the first hit
            // keeps a later role from replacing it.
            if (dataSet().fieldByName(p.papel).asString() == QLatin1String("2")) {
                auto* papeis = findChild<QTabWidget*>(QStringLiteral("pgpessoa"));
                papeis->setCurrentWidget(controle(QLatin1String(p.pagina)));
                if (p.interno) {
                    auto* interno = findChild<QTabWidget*>(QLatin1String(p.interno));
                    // The inner tabs may still stand where the previous person left them, so they
                    // go back to their first page.
                    interno->setCurrentIndex(0);
                }
                return;
            }
        }
    }

    void mostraDependentes() {
        auto& ds = dataSet();
        if (!ds.active()) {
            return;
        }
        // The reason for blocking is shown when either kind of sale is blocked. It is handled
        // apart from the table because an entry there tests a single field.
        const bool bloqueio = ds.fieldByName("CLI_BLOQUEAR_VENDA_CREDIARIO").asString() == QLatin1String("2") ||
                              ds.fieldByName("CLI_BLOQUEAR_VENDA_CHEQUE").asString() == QLatin1String("2");
        mostra("mmcli_motivo_cliente_bloqueado", bloqueio);
        for (const auto& d : dependencias()) {
            // Controls of a dependency that does not hold are hidden but keep their values, so
            // ticking the flag again brings them back as they were.
            const bool ligado = ds.fieldByName(d.campo).asString() == QString::fromUtf8(d.valor);
            for (const char* c : d.controles) {
                mostra(c, ligado);
            }
        }
    }

    // Shows or hides a box with all that belongs to it. Any of the three parts may be missing, as
    // a check box has no search button.
    void mostra(const char* nome, bool visivel) {
        const QString n = QLatin1String(nome);
        if (QWidget* w = controle(n)) {
            w->setVisible(visivel);
        }
        if (auto* r = formulario().rotulo(n)) {
            r->setVisible(visivel);
        }
        // The search button is found by its name: edtcon_condicao_pagamento without its first
        // three letters, after sb, gives sbcon_condicao_pagamento. A new link must name its button
        // this way, or the button stays visible when its box is hidden.
        if (auto* b = findChild<QToolButton*>(QLatin1String("sb") + n.mid(3))) {
            b->setVisible(visivel);
        }
    }

    // --- keyboard walk ----------------------------------------------------------------------

    QWidget* c(const char* nome) const { return controle(QLatin1String(nome)); }

    // After the sales settings: the contract when the company uses it, else rule B.
    QWidget* regraA() const {
        return chaveEmpresa("UTILIZA_CONTRATO_MANUTENCAO") == QLatin1String("2") ? c("cbcli_contrato_manutencao")
                                                                                  : regraB();
    }
    // After the contract: the loyalty cards when the company uses them, else the references.
    QWidget* regraB() const {
        return chaveEmpresa("UTILIZA_CARTAO_FIDELIDADE") == QLatin1String("2") ? c("dbgcartao_fidelidade")
                                                                                : c("edtcli_dados_referencia_01");
    }

    // Where Enter goes from a box whose next box is on another page (null: the next in tab order).
    QWidget* destinoEnter(const QString& n) {
        // Fixed jumps are tried first; the cases after them depend on what is hidden or on the
        // person's roles. Boxes are known by their object names, so renaming one means changing it
        // here too.
        static const std::map<QString, const char*> saltos{
            {QStringLiteral("cbcli_nao_imprimir_carta_debito"), "edtcli_local_trabalho"},
            {QStringLiteral("cbcli_reside_um_ano_endereco"), "edtcli_nome_conjuge"},
            {QStringLiteral("edtcli_renda_mensal_conjuge"), "edtcli_limite_debito_crediario"},
            {QStringLiteral("edtcli_limite_debito_convenio"), "edtcli_ramo_atividade"},
            {QStringLiteral("edtcli_numero_funcionarios"), "edtcli_endereco_cobranca"},
            {QStringLiteral("cbpermite_faturar_separado_pv"), "dbgcanais"},
            {QStringLiteral("edtfor_matriz"), "edtfor_transportadora"},
            {QStringLiteral("cbtra_enviar_comunicado_nfe"), "dbgprazos"},
            {QStringLiteral("edtcli_ie_local_entrega"), "btngravar"},
            {QStringLiteral("cbven_inativo"), "btngravar"},
            {QStringLiteral("cbfun_inativo"), "btngravar"},
            {QStringLiteral("edtcli_proximidade"), "edtcli_data_cadastro"},
        };
        if (auto it = saltos.find(n); it != saltos.end()) {
            return c(it->second);
        }
        // isHidden tells whether the box itself was hidden, as mostraDependentes does. isVisible
        // would also be false for a box whose page is merely in the background.
        if (n == QLatin1String("cbcli_bloquear_venda_cheque") && c("mmcli_motivo_cliente_bloqueado")->isHidden()) {
            return regraA();
        }
        // With the contract off its boxes are hidden, so the walk goes on from the flag itself;
        // with it on, it goes on from the contract's value.
        if ((n == QLatin1String("cbcli_contrato_manutencao") && c("edtcli_dia_contrato_manutencao")->isHidden()) ||
            n == QLatin1String("edtcli_valor_contrato_manutencao")) {
            return regraB();
        }
        // The jump leads to a customer box, so it is made only while the customer role is on;
        // otherwise the tab order decides.
        if ((n == QLatin1String("cbenquadramento_tributario") || n == QLatin1String("cbcon_liberacao_financeiro")) &&
            dataSet().findField("TIPO_CLIENTE") &&
            dataSet().fieldByName("TIPO_CLIENTE").asString() == QLatin1String("2")) {
            return c("edtcli_proximidade");
        }
        return nullptr;
    }

    // The window's own keys before its boxes see them: the Enter walk, the memos' double Enter,
    // no blanks in the e-mail.
    bool teclaPessoa(QWidget* w, QKeyEvent* k) {
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const QString n = w->objectName();
        if (!enter) {
            // Any other key breaks a pair of Enters, so two Enters with typing between them do not
            // leave the memo.
            enterDuploMemo(nullptr);
            return k->key() == Qt::Key_Space && n == QLatin1String("edtemail");
        }
        // Inside a grid Enter belongs to the grid, and the count for the memos starts over.
        if (qobject_cast<QAbstractItemView*>(w)) {
            enterDuploMemo(nullptr);
            return false;
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            if (!enterDuploMemo(memo)) {
                return false;  // the memo takes its line break
            }
            if (n == QLatin1String("mmcli_motivo_cliente_bloqueado")) {
                // Two memos have a set next stop, the first depending on the company's switches;
                // the others follow the tab order.
                mostra_controle(regraA());
            } else if (n == QLatin1String("mmcli_observacao")) {
                mostra_controle(c("edtcli_convenio"));
            } else {
                ui::focaProximoControle(memo);
            }
            return true;
        }
        enterDuploMemo(nullptr);
        QWidget* destino = destinoEnter(n);
        if (!destino) {
            // With no jump of its own the key is left to the base window and the box.
            return false;
        }
        mostra_controle(destino);
        // These two jumps hand the Enter on: the new box takes it as its own.
        if (n == QLatin1String("edtcli_numero_funcionarios") || n == QLatin1String("cbpermite_faturar_separado_pv")) {
            // The event is rebuilt from the key's data and lives on the stack, which is enough
            // because sendEvent returns only after delivery.
            QKeyEvent repassada(k->type(), k->key(), k->modifiers(), k->text());
            QCoreApplication::sendEvent(destino, &repassada);
        }
        return true;
    }

    // F12 and the history label: the person's history, when the person is stored.
    void historico() {
        const int codigo = dataSet().fieldByName("CADASTRO").asInteger();
        codigo_registro_atual = codigo;
        // A new person can show a code that is not stored yet, so the table is asked as well.
        // Without a stored person the window is cleared after the message.
        if (codigo < 1 || !existePessoa(codigo)) {
            mostra_mensagem(QStringLiteral("Cadastro do Cliente não Informado ou Inexistente. Verifique..."));
            limpa();
            return;
        }
        pessoa_historico = codigo;
        abreTela(QStringLiteral("frmcons_historico_pessoa"), this);
        // The title global is shared among the windows, so it is set back to this one after the
        // other has closed.
        titulo_tela_atual = windowTitle();
    }

    // "S.A.C.": the customer service log of the person shown.
    // The record sheet (and the loyalty card's term) through the report library.
    void imprime() {
        // The code comes from the box and not from the row, and it is then looked up in the table,
        // so only a stored person can be printed.
        const int codigo = edtcadastro()->text().trimmed().toInt();
        codigo_registro_atual = codigo;
        db::Statement st(dm->Firebird, "SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = codigo;
        st.execute();
        const bool achou = codigo > 0 && st.next();
        // The name is read only when the row was found, and before the statement is closed.
        const QString nome = achou ? st.field(0).asString().trimmed() : QString();
        st.close();
        if (!achou) {
            mostra_mensagem(QStringLiteral("Cadastro da Pessoa não Informado ou Inexistente. Verifique..."));
            return;
        }
        if (mostra_confirmacao(QStringLiteral("Deseja realmente imprimir a ficha de ") + nome + QLatin1Char('?'))) {
            chama_dll_relatorios<imprime_ficha_pessoa_t>("imprime_ficha_cliente", codigo);
        }
        // The card's term is a second question of its own, asked whether or not the sheet was
        // printed. It needs the company switch on, the card list open with a row in it, and a card
        // number above 0 on the list's current row.
        auto* cartoes = lista_pessoa(this, "CAD_IT_PESSOA_CARTAO_FIDELIDADE");
        if (chaveEmpresa("UTILIZA_CARTAO_FIDELIDADE") == QLatin1String("2") && cartoes && cartoes->active() &&
            !cartoes->isEmpty() && cartoes->fieldByName("NUMERO_CARTAO_FIDELIDADE").asInt64() > 0 &&
            mostra_confirmacao(QStringLiteral("Deseja imprimir o Termo do Cartão Fidelidade de ") + nome +
                               QLatin1Char('?'))) {
            chama_dll_relatorios<imprime_ficha_pessoa_t>("imprime_ficha_cartao_fidelidade", codigo);
        }
    }

    void atendimento() {
        // Tells the service window whose log to open. It goes back to 0 afterwards, because a
        // value left here would make abertura open the next person window on this customer.
        cliente_selecionado = dataSet().fieldByName("CADASTRO").asInteger();
        abreTela(QStringLiteral("frmmov_servico_atendimento_cliente"), this);
        // The service window puts its own title into this global while it is being built.
        titulo_tela_atual = windowTitle();
        cliente_selecionado = 0;
    }

    // The representation database's password is kept only in its stored form (the e-mail
    // accounts' keyed transform) and never reaches the audit text.
    void montaSenhaRepresentacao() {
        auto* usuario = controle(QStringLiteral("edtusuario_base_representacao"));
        auto* pagina = controle(QStringLiteral("tsintegracao"));
        auto* g = qobject_cast<QGridLayout*>(pagina->layout());
        // Made by hand and not declared in extras, because the column holds a transformed value,
        // which a bound box would show as it is. Showing and storing therefore have methods of
        // their own, mostraSenhaRepresentacao and guardaSenhaRepresentacao.
        senhaRepresentacao_ = new QLineEdit(pagina);
        senhaRepresentacao_->setObjectName(QStringLiteral("edtsenha_base_representacao"));
        senhaRepresentacao_->setEchoMode(QLineEdit::Password);
        senhaRepresentacao_->setMaxLength(50);
        senhaRepresentacao_->setFixedWidth(200);
        ui::aplicaEstiloFoco(senhaRepresentacao_);
        auto* caixa = new QVBoxLayout;
        auto* rotulo = new QLabel(QStringLiteral("Senha"), pagina);
        rotulo->setObjectName(QStringLiteral("lblsenha_base_representacao"));
        caixa->addWidget(rotulo);
        caixa->addWidget(senhaRepresentacao_);
        g->addLayout(caixa, g->rowCount(), 0);
        // Editable exactly when the user box beside it is (see eventFilter).
        senhaRepresentacao_->setReadOnly(static_cast<QLineEdit*>(usuario)->isReadOnly());
        // Typed, it is a change of the row like any other box's.
        connect(senhaRepresentacao_, &QLineEdit::textEdited, this,
                [this] { executa([this] { guardaSenhaRepresentacao(); }); });
    }

    QString senhaRepresentacaoGravada() {
        auto& f = dataSet().fieldByName("SENHA_BASE_REPRESENTACAO");
        if (f.isNull()) {
            return {};
        }
        // The column holds raw bytes, so they are passed on with their length, and
        // decifra_senha_email turns them back into text.
        const std::string b = f.value().asBytes();
        return decifra_senha_email(QByteArray(b.data(), static_cast<qsizetype>(b.size())));
    }

    void mostraSenhaRepresentacao() {
        if (senhaRepresentacao_) {
            // setText does not emit textEdited, so showing the password does not count as typing
            // it and leaves the row unchanged.
            senhaRepresentacao_->setText(dataSet().active() ? senhaRepresentacaoGravada() : QString());
        }
    }

    void guardaSenhaRepresentacao() {
        auto& ds = dataSet();
        const QString senha = senhaRepresentacao_->text();
        // An older stored form is sealed by the next save even when unchanged.
        const auto& gravada = ds.fieldByName("SENHA_BASE_REPRESENTACAO");
        // Nothing is written when the text is unchanged and the stored value is either empty or
        // already sealed. The second half lets an unchanged password through to be written again
        // when its stored form is an older one.
        if (senha == senhaRepresentacaoGravada() &&
            (gravada.isNull() || segredo_selado(QString::fromStdString(gravada.value().asBytes())))) {
            return;
        }
        if (ds.state() == db::ClientDataSet::State::Browse) {
            // Typing in this box may be the first change made to the row, so the row is put into
            // edit here.
            ds.edit();
        }
        auto& f = ds.fieldByName("SENHA_BASE_REPRESENTACAO");
        // An emptied box stores null, which senhaRepresentacaoGravada reads back as an empty text.
        if (senha.isEmpty()) {
            f.clear();
        } else {
            f.setValue(db::Value::bytes(cifra_senha_email(senha).toStdString()));
        }
    }

    // --- photo: a file per person under the server data folder, outside the database ----------

    void montaFoto() {
        // The photo is not a field of the row: the buttons work directly on a file, and
        // carrega_foto_cliente shows what is there. Adding or deleting one takes effect at once,
        // and cancelling the record does not undo it.
        auto* pagina = controle(QStringLiteral("tscomplementares"));
        auto* g = qobject_cast<QGridLayout*>(pagina->layout());
        foto_cliente_ = new QLabel(pagina);
        foto_cliente_->setObjectName(QStringLiteral("imgfoto_cliente"));
        foto_cliente_->setFixedSize(120, 140);
        foto_cliente_->setFrameShape(QFrame::Box);
        foto_cliente_->setAlignment(Qt::AlignCenter);
        auto* botoes = new QHBoxLayout;
        // Each entry pairs a button with the member function it runs. The call goes through
        // executa, like those of the other buttons.
        const std::tuple<const char*, const char*, const char*, void (Tfrmcad_pessoa::*)()> acoes[] = {
            {"btnadiciona_foto", "+", "Selecione o Foto do Cliente", &Tfrmcad_pessoa::adicionaFoto},
            {"btnvisualiza_foto", "...", "Visualizar o Foto do Cliente", &Tfrmcad_pessoa::visualizaFoto},
            {"btnexclui_foto", "-", "Excluir o Foto do Cliente", &Tfrmcad_pessoa::excluiFoto}};
        for (const auto& [nome, texto, dica, acao] : acoes) {
            auto* b = new QToolButton(pagina);
            b->setObjectName(QLatin1String(nome));
            b->setText(QLatin1String(texto));
            b->setToolTip(QString::fromUtf8(dica));
            connect(b, &QToolButton::clicked, this, [this, acao = acao] { executa([this, acao] { (this->*acao)(); }); });
            botoes->addWidget(b);
        }
        auto* caixa = new QVBoxLayout;
        caixa->addWidget(foto_cliente_);
        caixa->addLayout(botoes);
        // Column 3 lies to the right of the two or three columns that posiciona fills, and the
        // span of four rows lets the fields run beside the photo.
        g->addLayout(caixa, 0, 3, 4, 1, Qt::AlignTop);
    }

    QString pastaFotos() const { return caminho_arquivo_servidor(QStringLiteral("Foto/Cliente")); }

    // The person's photo file: the ".jpg", else the ".bmp"; empty when there is none.
    QString arquivoFoto() const { return arquivoFotoDe(edtcadastro()->text().trimmed().toInt()); }

    QString arquivoFotoDe(int codigo) const {
        // For code 27 the names tried are Cliente_27.jpg and then Cliente_27.bmp, so the .jpg wins
        // when both exist. No folder, or a code below 1, gives an empty path, which the callers
        // take as no photo.
        const QString pasta = pastaFotos();
        if (pasta.isEmpty() || codigo < 1) {
            return {};
        }
        for (const char* extensao : {".jpg", ".bmp"}) {
            const QString f = pasta + QStringLiteral("/Cliente_") + QString::number(codigo) + QLatin1String(extensao);
            if (QFile::exists(f)) {
                return f;
            }
        }
        return {};
    }

    // An unreadable file shows an empty frame, as no file does.
    void carrega_foto_cliente() {
        if (!foto_cliente_) {
            return;
        }
        QPixmap imagem;
        if (const QString f = arquivoFoto(); !f.isEmpty()) {
            imagem.load(f);
        }
        // A null image is not scaled but set as an empty pixmap, which also wipes the photo of the
        // person shown before.
        foto_cliente_->setPixmap(imagem.isNull() ? QPixmap()
                                                 : imagem.scaled(foto_cliente_->size(), Qt::KeepAspectRatio,
                                                                 Qt::SmoothTransformation));
    }

    void adicionaFoto() {
        // Both the state of the row and the user's right to save are needed, since the file is
        // changed at once and no later save would check them.
        if (!gravacaoLiberada() || !permite_gravar_tela) {
            return;
        }
        // The person has to pass its checks before a photo is attached; a failure throws before
        // the file dialog opens.
        validaEPosta();
        const QString origem = escolhe_imagem(this, QStringLiteral("dlgfoto_cliente"));
        const QString pasta = pastaFotos();
        if (origem.isEmpty() || !cria_pasta_imagens(pasta, QStringLiteral("O Sistema não Conseguiu criar o Diretório "))) {
            return;
        }
        // The extension goes to lower case because arquivoFotoDe looks for .jpg and .bmp written
        // that way, which matters where file names are case-sensitive.
        const QString destino = pasta + QStringLiteral("/Cliente_") + edtcadastro()->text().trimmed() +
                                QLatin1Char('.') + QFileInfo(origem).suffix().toLower();
        // QFile::copy refuses to overwrite, so a file already there under this name is removed
        // first.
        QFile::remove(destino);
        if (!QFile::copy(origem, destino)) {
            mostra_mensagem(QStringLiteral("Erro ao Copiar a Foto do Cliente... Verifique."));
        }
        // Runs after a failed copy as well, so the frame shows what is really on disk.
        carrega_foto_cliente();
    }

    // A deleted person's photo goes once the deletion is committed, never before: a refused
    // deletion keeps it. Both files go, so no older one shows up in its place.
    void apagaFotoExcluida() {
        // Reads the code and clears it in one step. After a refused deletion the code is gone too,
        // so a later, unrelated save cannot delete the photo.
        const int codigo = std::exchange(excluida_, 0);
        if (!gravou_ || codigo < 1) {
            return;
        }
        // Each round asks again for a file, so after the .jpg the .bmp turns up, and the loop ends
        // when neither is left. A failed removal has to return, or the same file would be found
        // again without end.
        for (QString f = arquivoFotoDe(codigo); !f.isEmpty(); f = arquivoFotoDe(codigo)) {
            if (!QFile::remove(f)) {
                mostra_mensagem(QStringLiteral("Erro ao Excluir a Foto do Cliente. Verifique..."));
                return;
            }
        }
    }

    void visualizaFoto() {
        const QString f = arquivoFoto();
        if (f.isEmpty()) {
            mostra_mensagem(QStringLiteral("O Cliente não Possuí nenhuma Foto para ser Visualizado. Verifique..."));
            return;
        }
        // Our own message in place of the opener's.
        const bool aberto = QFileInfo(f).isReadable() && (abridor_arquivo_desktop
                                                              ? abridor_arquivo_desktop(f)
                                                              : QDesktopServices::openUrl(QUrl::fromLocalFile(f)));
        // An unreadable file never reaches an opener. When abridor_arquivo_desktop is set it is
        // used in place of the desktop service.
        if (!aberto) {
            mostra_mensagem(QStringLiteral("Erro ao Carregar a Foto do Cliente. Verifique..."));
        }
    }

    void excluiFoto() {
        if (!gravacaoLiberada() || !permite_gravar_tela) {
            return;
        }
        // The file is removed only after the user confirms, since the test of the answer comes
        // first and a no ends the condition there.
        const QString f = arquivoFoto();
        if (f.isEmpty()) {
            mostra_mensagem(QStringLiteral("O Cliente não Possuí nenhuma Foto para ser Excluído. Verifique..."));
        } else if (mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir a Foto do Cliente ?")) &&
                   !QFile::remove(f)) {
            mostra_mensagem(QStringLiteral("Erro ao Excluir a Foto do Cliente. Verifique..."));
        }
        carrega_foto_cliente();
    }

    void montaRodape() {
        auto* linha = new QHBoxLayout;
        auto* rotulo = new QLabel(QStringLiteral("Histórico do Cliente ( F12 )"), this);
        rotulo->setObjectName(QStringLiteral("lblhistorico"));
        // Without this filter eventFilter would not see the label's mouse release.
        rotulo->installEventFilter(this);
        auto* sac = new QPushButton(QStringLiteral("S.A.C."), this);
        sac->setObjectName(QStringLiteral("btnsac"));
        // Enter walks from box to box in this window, and an auto-default button would take it as
        // a click.
        sac->setAutoDefault(false);
        connect(sac, &QPushButton::clicked, this, [this] { executa([this] { atendimento(); }); });
        auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
        imprimir->setObjectName(QStringLiteral("btnimprimir"));
        imprimir->setAutoDefault(false);
        connect(imprimir, &QPushButton::clicked, this, [this] { executa([this] { imprime(); }); });
        linha->addWidget(rotulo);
        linha->addSpacing(20);
        auto* usuario = new QLabel(QStringLiteral("Usuário:"), this);
        usuario->setObjectName(QStringLiteral("lblusuario"));
        nomeUsuario_ = new QLabel(this);
        nomeUsuario_->setObjectName(QStringLiteral("lblnome_usuario_sistema"));
        QFont negrito = nomeUsuario_->font();
        negrito.setBold(true);
        nomeUsuario_->setFont(negrito);
        linha->addWidget(usuario);
        linha->addWidget(nomeUsuario_);
        linha->addStretch();
        linha->addWidget(imprimir);
        linha->addWidget(sac);
        formulario().layout()->addLayout(linha);
        // The row was opened before this label existed, so the name is filled in once here.
        mostraUsuario();
        defineTecla(Qt::Key_F12, [this] { historico(); });
    }

    void mostraUsuario() {
        // The label is built near the end of the constructor; a call before that finds it null and
        // does nothing.
        if (nomeUsuario_ && dataSet().active()) {
            nomeUsuario_->setText(dataSet().fieldByName("NOME_USUARIO_SISTEMA").asString());
        }
    }

    // --- opening ----------------------------------------------------------------------------

    void limpa() { btnlimparClick(); }

    // Reads a stored person as typed into the code box, shown in edit.
    void carregaPessoa(int codigo) {
        // Setting the text alone reads nothing; the exit handler of the code box does the loading,
        // as it does when the user leaves the box.
        edtcadastro()->setText(QString::number(codigo));
        edtcadastroExit();
    }

    void semPermissao(const QString& acao) {
        mostra_mensagem(QStringLiteral("Usuário ") + login_usuario + acao +
                        QStringLiteral("\nVerifique com o Administrador do Sistema da sua Empresa"));
        limpa();
    }

    // The globals are tried in a fixed order and the first that applies wins: a person selected, a
    // supplier or carrier to add or change, a customer to add, and last a plain opening. A
    // cliente_selecionado left over would hide the others.
    void abertura() {
        botao("btngravar")->setEnabled(false);
        botao("btnalterar")->setEnabled(permite_gravar_tela);
        botao("btnexcluir")->setEnabled(permite_excluir_tela);
        // If supplier and carrier flags were both on, the supplier would win, in the messages as
        // well as in the role that is ticked.
        const bool fornecedor = cadastra_fornecedor || altera_fornecedor;
        const bool transportadora = cadastra_transportadora || altera_transportadora;
        if (cliente_selecionado > 0) {
            if (existePessoa(cliente_selecionado)) {
                carregaPessoa(cliente_selecionado);
                altera();
                focaPrimeiro();
            } else {
                // A selected code that is not stored ends in a cleared window, without a message.
                limpa();
            }
        } else if (fornecedor || transportadora) {
            const bool muda = altera_fornecedor || altera_transportadora;
            if (!permite_gravar_tela) {
                semPermissao(fornecedor ? (muda ? QStringLiteral(" não tem Permissão para Alterar os Dados do Fornecedor")
                                                : QStringLiteral(" não tem Permissão para Cadastrar o Fornecedor"))
                                        : (muda ? QStringLiteral(" não tem Permissão para Alterar os Dados da Transportadora")
                                                : QStringLiteral(" não tem Permissão para Cadastrar a Transportadora")));
                return;
            }
            if (!muda) {
                // Adding starts from a cleared window. Changing loads fornecedor_selecionado,
                // which holds the code for carriers too, and puts the person into edit.
                limpa();
            } else if (!existePessoa(fornecedor_selecionado)) {
                mostra_mensagem((fornecedor ? QStringLiteral("O Sistema Não Conseguiu Localizar o Cadastro do Fornecedor ")
                                            : QStringLiteral("O Sistema Não Conseguiu Localizar o Cadastro da Transportadora ")) +
                                descricao_pessoa_importacao);
                limpa();
                return;
            } else {
                carregaPessoa(fornecedor_selecionado);
                altera();
            }
            // Only the one role is switched on, so a person already stored under another role
            // keeps it and gains this one.
            dataSet().fieldByName(fornecedor ? "TIPO_FORNECEDOR" : "TIPO_TRANSPORTADORA").setAsString(QStringLiteral("2"));
            aplicaImportacao();
            fechaAposGravar_ = true;
            // The automatic path goes through the same handler as the user's click, so the record
            // gets the same treatment. The close is queued to run after this opening has finished.
            if (gravacao_automatica_pessoa) {
                botao("btngravar")->setFocus();
                btngravarClick();
                QTimer::singleShot(0, this, &QDialog::reject);
            }
        } else if (cadastra_cliente) {
            if (!permite_gravar_tela) {
                semPermissao(QStringLiteral(" não tem Permissão para Cadastrar o Cliente"));
                return;
            }
            // The clearing comes before the role and the customer's data, which are meant for the
            // new row it leaves.
            limpa();
            dataSet().fieldByName("TIPO_CLIENTE").setAsString(QStringLiteral("2"));
            fechaAposGravar_ = true;
            aplicaCliente();
        } else {
            // With the flag on, a plain opening goes straight to the search; otherwise the window
            // starts cleared. The flag serves one opening and is reset in both cases.
            if (mostra_botao_novo_consulta) {
                sbconsultaClick();
            } else {
                limpa();
            }
            mostra_botao_novo_consulta = false;
        }
    }

    void focaPrimeiro() {
        mostra_controle(campo_inicial_tela == QLatin1String("Cadastro") ? static_cast<QWidget*>(edtcadastro())
                                                                          : controle(QStringLiteral("cbtipo_cliente")));
    }

    // Blank text becomes null, and any other text is stored as it came, outer spaces included.
    static db::Value textoOuNulo(const QString& s) { return s.trimmed().isEmpty() ? db::Value() : db::Value(s); }

    // The city's name, state and country with its code; a code with no row leaves them all empty.
    bool poeCidade(const db::Value& codigo) {
        auto& ds = dataSet();
        db::Value nome, estado, pais;
        bool achou = false;
        if (!codigo.isNull()) {
            db::Statement st(dm->Firebird, "SELECT NOME, ESTADO, PAIS FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO");
            st.param("CADASTRO") = codigo;
            st.execute();
            // The single equals sign is meant: achou is set here and also decides what is written
            // below and returned.
            if ((achou = st.next())) {
                nome = st.field(0);
                estado = st.field(1);
                pais = st.field(2);
            }
            st.close();
        }
        // The fields are written even when nothing was found, so no name, state or country of a
        // former city can stay beside an empty code.
        ds.fieldByName("CIDADE").setValue(achou ? codigo : db::Value());
        ds.fieldByName("NOME_CIDADE").setValue(nome);
        ds.fieldByName("ESTADO").setValue(estado);
        ds.fieldByName("PAIS").setValue(pais);
        return achou;
    }

    void aplicaImportacao() {
        auto& ds = dataSet();
        // These writes use setValue, which the typing handlers also use to store, so imported data
        // does not run through the rules for typed text. A blank import value empties the field,
        // also on a person being changed.
        const auto poe = [&](const char* campo, const QString& v) { ds.fieldByName(campo).setValue(textoOuNulo(v)); };
        poe("CNPJ_CPF", cnpj_cpf_pessoa_importacao);
        poe("IE_RG", ie_pessoa_importacao);
        // A document's "ISENTO" is an exempt person, not a contributor whose number is a word.
        const QString ie = ie_pessoa_importacao.trimmed();
        const bool isento = ie == kIsento || ie == QLatin1String("ISENTA");
        // A number such as 123 makes a contributor. An empty one, or either word for exempt,
        // leaves the decision to obtem_tipo_contribuinte.
        ds.fieldByName("TIPO_IE").setAsString(!ie.isEmpty() && !isento
                                                  ? QStringLiteral("CONTRIBUINTE")
                                                  : obtem_tipo_contribuinte(cnpj_cpf_pessoa_importacao, ie));
        poe("NOME", descricao_pessoa_importacao);
        poe("FANTASIA", fantasia_pessoa_importacao);
        poe("ENDERECO", endereco_pessoa_importacao);
        poe("NUMERO_ENDERECO", numero_endereco_pessoa_importacao);
        poe("COMPLEMENTO", complemento_pessoa_importacao);
        poe("BAIRRO", bairro_pessoa_importacao);
        poe("CEP", cep_pessoa_importacao);
        // A city code of 0 or below counts as none and empties the city fields.
        poeCidade(cidade_pessoa_importacao > 0 ? db::Value(cidade_pessoa_importacao) : db::Value());
        poe("FONE_01", fone_pessoa_importacao);
        const int r = regime_tributario_pessoa_importacao;
        // Regimes 1 and 2 give Simples Nacional, 3 gives Lucro Real ou Presumido, and any other
        // number leaves the field empty. The texts have to match the choices of the combo box
        // declared in membro_pessoa.
        ds.fieldByName("ENQUADRAMENTO_TRIBUTARIO")
            .setValue(r == 1 || r == 2 ? db::Value(QStringLiteral("Simples Nacional"))
                      : r == 3         ? db::Value(QStringLiteral("Lucro Real ou Presumido"))
                                       : db::Value());
    }

    void aplicaCliente() {
        auto& ds = dataSet();
        const auto poe = [&](const char* campo, const QString& v) { ds.fieldByName(campo).setValue(textoOuNulo(v)); };
        poe("CNPJ_CPF", cnpj_cpf_cliente_importacao);
        poe("IE_RG", ie_cliente_importacao);
        poe("NOME", nome_cliente_importacao);
        poe("ENDERECO", endereco_cliente_importacao);
        poe("NUMERO_ENDERECO", numero_endereco_cliente_importacao);
        poe("COMPLEMENTO", complemento_cliente_importacao);
        poe("CLI_OBSERVACAO", observacao_cliente_importacao);
        poe("BAIRRO", bairro_cliente_importacao);
        poe("CEP", cep_cliente_importacao);
        poe("FONE_01", fone_cliente_importacao);
        poe("FONE_02", fone_02_cliente_importacao);
        poe("CELULAR", celular_cliente_importacao);
        const QString cidade = cidade_cliente_importacao.trimmed();
        // The code arrives as text: letters read as 0, which goes to the same lookup and the same
        // message as any code not found. A blank code is passed over here, since valida asks for
        // the city before the save. No Abort follows the message, so the other data stays in
        // place.
        if (!cidade.isEmpty() && !poeCidade(db::Value(cidade.toInt()))) {
            mostra_mensagem(QStringLiteral("Informe um código válido para a cidade!"));
            mostra_controle(controle(QStringLiteral("edtcidade")));
        }
    }

    // --- documents --------------------------------------------------------------------------

    // A valid CNPJ/CPF is stored formatted (blank: none); a wrong one is refused, its box selected.
    // False for a blank one.
    bool documentoDigitado(db::Field& f, const QString& texto, const QString& mensagem, const QString& caixa) {
        if (texto.trimmed().isEmpty()) {
            f.clear();
            return false;
        }
        if (!valida_formata_cpf_cnpj(texto)) {
            mostra_mensagem(mensagem);
            // The text is being stored as the focus leaves the box, so going back to it waits for
            // the next turn of the event loop. The box is looked up again by name at that time.
            QTimer::singleShot(0, this, [this, caixa] {
                if (auto* e = qobject_cast<QLineEdit*>(controle(caixa))) {
                    e->setFocus();
                    e->selectAll();
                }
            });
            // Abort ends the storing before the field is written, so the wrong text never reaches
            // it.
            throw Abort();
        }
        // valida_formata_cpf_cnpj leaves the formatted number in the global texto_retorno, which
        // has to be read before anything else calls it again.
        f.setAsString(texto_retorno);
        return true;
    }

    // A CNPJ/CPF that another person holds brings that person up.
    void cnpjDigitado(db::Field& f, const QString& texto) {
        if (!documentoDigitado(f, texto, QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique..."),
                               QStringLiteral("edtcnpj_cpf"))) {
            return;
        }
        // The search uses the formatted text, the form in which the numbers are stored; bare
        // digits would not match.
        const QString formatado = f.asString();
        db::Statement st(dm->Firebird, "SELECT CADASTRO FROM CAD_PESSOA WHERE CNPJ_CPF = :CNPJ_CPF");
        st.param("CNPJ_CPF") = formatado;
        st.execute();
        const int outro = st.next() ? st.field(0).asInteger() : 0;
        st.close();
        // The person's own stored row also carries this number, so a hit counts only when its code
        // differs from the one shown.
        if (outro > 0 && outro != dataSet().fieldByName("CADASTRO").asInteger()) {
            // Run after the binding has finished writing into the row it is dropping.
            QTimer::singleShot(0, this, [this, outro] {
                executa([this, outro] {
                    auto& ds = dataSet();
                    // What was typed for the person on screen is dropped, posted changes included,
                    // before the other person is loaded and locked.
                    ds.cancel();
                    if (ds.changeCount() > 0) {
                        ds.cancelUpdates();
                    }
                    carregaPessoa(outro);
                    bloqueia();
                });
            });
        }
    }

    // Answers true for a code with no row, leaving nome as it was; only a stored person whose flag
    // is not "2" is refused. The name found is handed back for the caller's message.
    bool eConvenio(int codigo, QString& nome) {
        db::Statement st(dm->Firebird, "SELECT NOME, TIPO_CONVENIO FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = codigo;
        st.execute();
        bool ok = true;
        if (st.next()) {
            nome = st.field(0).asString();
            ok = st.field(1).asString() == QLatin1String("2");
        }
        st.close();
        return ok;
    }

    // Ticking an inactive box of a person with open titles asks first (only a click asks, never
    // a value loaded).
    void confirmaInativo(QCheckBox* caixa, bool marcado) {
        // Making a person active again needs no question.
        if (!marcado) {
            return;
        }
        const int codigo = dataSet().fieldByName("CADASTRO").asInteger();
        // Looks for an open balance in the current company on either side, payable or receivable;
        // one row is enough. The two parameters appear in both halves and are set once, by name.
        db::Statement st(dm->Firebird,
                         "SELECT FIRST 1 1 FROM MOV_CONTAS_PAGAR WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :CODIGO "
                         "AND SALDO > 0 UNION ALL SELECT FIRST 1 1 FROM MOV_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA "
                         "AND CLIENTE = :CODIGO AND SALDO > 0");
        st.param("EMPRESA") = empresa_atual;
        st.param("CODIGO") = codigo;
        st.execute();
        const bool titulos = st.next();
        st.close();
        if (titulos && !mostra_confirmacao(QStringLiteral(
                           "A pessoa tem títulos financeiros em aberto. Tem certeza que deseja inativar o cadastro?"))) {
            // On a no the field is set back to "1" as well as the box, since the click may already
            // have reached the row.
            for (const auto& c : declaracao().extras) {
                if (c.nome == caixa->objectName()) {
                    dataSet().fieldByName(c.campo).setAsString(QStringLiteral("1"));
                }
            }
            caixa->setChecked(false);
        }
    }

    // The city's state and country come with the code; a code typed since the read brings
    // them here (the link fills only the name).
    void atualizaCidade() {
        auto& ds = dataSet();
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.edit();
        }
        // The code is checked against the table on the way: one with no row is emptied together
        // with the city's name, state and country, and valida then asks for the city.
        poeCidade(ds.fieldByName("CIDADE").value());
    }

    // --- links ------------------------------------------------------------------------------

    enum class Guarda { Alteracao, Gravar, Sempre };
    // Describes one code box: its control, its search button, the name boxes to create and the
    // rule for reading the other table. The window's query and its boxes are both built from these
    // entries, so the joined columns and the names shown agree.
    struct Ligacao {
        const char* codigo;
        const char* botao;
        std::vector<ui::Controle> nomes;
        vinculos::Vinculo v;
        // Alteracao asks emAlteracao, Gravar asks whether the save button is enabled, and Sempre
        // gives no test at all.
        Guarda guarda = Guarda::Alteracao;
        // When set, the window's bloqueia is handed to the link to be run after a read.
        bool bloqueia = false;
    };

    // The person lookup lists only the roles named.
    static std::function<void()> papeis(bool cli, bool forn, bool vend, bool func, bool transp, bool conv) {
        // All six globals are set each time, so the roles of an earlier lookup cannot linger. The
        // values are captured now and applied only when the returned function runs.
        return [=] {
            consulta_clientes = cli;
            consulta_fornecedores = forn;
            consulta_vendedores = vend;
            consulta_funcionarios = func;
            consulta_transportadoras = transp;
            consulta_convenios = conv;
        };
    }

    void liga(const Ligacao& l) {
        const QString n = QLatin1String(l.codigo);
        auto* edit = static_cast<QLineEdit*>(controle(n));
        QToolButton* b = nullptr;
        // A code box on no page belongs to the main area and its line is placed at once, ahead of
        // the first phone in the tab order. For the others the line is only noted in linhas_, and
        // posiciona puts it into the page later.
        if (!pagina_.count(n)) {
            // The main area's city: on its own line in the main column.
            b = lugares::linha_codigo_nome(this, formulario(), n, l.botao, l.nomes, controle(QStringLiteral("edtfone_01")));
        } else {
            // A code box on a page: the box, its search button and the names it brings on one line.
            auto* linha = new QHBoxLayout;
            linha->addWidget(edit);
            b = new QToolButton(this);
            b->setObjectName(QLatin1String(l.botao));
            b->setToolTip(QStringLiteral("Consulta"));
            b->setText(QStringLiteral("..."));
            b->setFocusPolicy(Qt::NoFocus);
            linha->addWidget(b);
            for (const auto& c : l.nomes) {
                QWidget* w = formulario().adiciona(c, linha);
                // The names come from the other table and are not to be typed. They are also kept
                // out of the focus walk, and their labels are hidden so that the line stays one
                // box high.
                formulario().ligacao(c.nome)->defineSomenteLeitura(true);
                if (auto* r = formulario().rotulo(c.nome)) {
                    r->hide();
                }
                w->setFocusPolicy(Qt::NoFocus);
            }
            linhas_[n] = linha;
        }
        std::function<bool()> editavel;
        switch (l.guarda) {
            case Guarda::Alteracao: editavel = [this] { return emAlteracao(); }; break;
            case Guarda::Gravar: editavel = [this] { return gravacaoLiberada(); }; break;
            // Leaves editavel empty, and the empty function is handed on as it is.
            case Guarda::Sempre: break;
        }
        std::function<void()> aposLer;
        if (l.bloqueia) {
            aposLer = [this] { bloqueia(); };
        }
        new vinculos::CampoVinculo(this, edit, b, dataSet(), l.v, std::move(editavel), std::move(aposLer));
    }

    const std::vector<Ligacao>& ligacoes() {
        // Built on the first call and kept: the constructor asks for the table twice, first for
        // the query and then for the boxes.
        if (!ligacoes_.empty()) {
            return ligacoes_;
        }
        const auto nome = [](const char* obj, const char* rotulo, const char* campo, int largura = 300) {
            return ui::edit(obj, QString::fromUtf8(rotulo), campo, largura);
        };
        const auto cidade = [&](const char* cod, const char* bt, const char* nomeCampo, const char* estado,
                                 const char* objNome, const char* objEstado) {
            vinculos::Vinculo v;
            v.campo = cod;
            v.descricoes = {{nomeCampo, "NOME"}, {estado, "ESTADO"}};
            v.tabela = "CAD_CIDADE";
            v.tela_consulta = QStringLiteral("frmcons_cidade");
            v.tela_cadastro = QStringLiteral("frmcad_cidade");
            v.servidor = true;
            // Only the person's own city gets its control name here. The other two start with null
            // and have the name set right after they are added; liga needs one in each entry.
            return Ligacao{cod == std::string("CIDADE") ? "edtcidade" : nullptr, bt,
                           {nome(objNome, "Nome da Cidade", nomeCampo), nome(objEstado, "Estado", estado, 40)}, v,
                           Guarda::Alteracao, true};
        };
        const auto simples = [&](const char* cod, const char* obj, const char* bt, const char* descricao,
                                 const char* coluna, const char* tabela, const char* consulta, const char* cadastro) {
            vinculos::Vinculo v;
            v.campo = cod;
            v.descricoes = {{descricao, coluna}};
            v.tabela = tabela;
            v.tela_consulta = QLatin1String(consulta);
            v.tela_cadastro = QLatin1String(cadastro);
            // The name edtnome is provisional: poe renames the box after its column,
            // CLI_NOME_BANCO giving edtcli_nome_banco. Without that, all these boxes would share
            // one name.
            return Ligacao{obj, bt, {ui::edit("edtnome", QString(), descricao, 300)}, v};
        };
        auto l = std::vector<Ligacao>{};
        l.push_back(cidade("CIDADE", "sbcidade", "NOME_CIDADE", "ESTADO", "edtnome_cidade", "edtestado"));
        l.push_back(cidade("CLI_CIDADE_COBRANCA", "sbcli_cidade_cobranca", "NOME_CIDADE_COBRANCA", "ESTADO_COBRANCA",
                           "edtnome_cidade_cobranca", "edtestado_cobranca"));
        l.back().codigo = "edtcli_cidade_cobranca";
        l.push_back(cidade("CLI_CIDADE_ENTREGA", "sbcli_cidade_entrega", "NOME_CIDADE_ENTREGA", "ESTADO_ENTREGA",
                           "edtnome_cidade_entrega", "edtestado_entrega"));
        l.back().codigo = "edtcli_cidade_entrega";
        // Adds a link and hands back a pointer to its rule for further settings. The pointer holds
        // only until the next push_back, which may move the vector's elements, so it has to be
        // used at once, as the calls below do.
        const auto poe = [&](Ligacao x, Guarda g, bool bloq) {
            x.guarda = g;
            x.bloqueia = bloq;
            // The name box is called after its field.
            x.nomes.front().nome = QStringLiteral("edt") + QString::fromLatin1(x.v.descricoes.front().campo).toLower();
            l.push_back(std::move(x));
            return &l.back().v;
        };
        poe(simples("CLI_BANCO", "edtcli_banco", "sbcli_banco", "CLI_NOME_BANCO", "NOME", "CAD_BANCO", "frmcons_banco",
                    "frmcad_banco"),
            Guarda::Alteracao, true)
            ->servidor = true;
        poe(simples("FUN_BANCO", "edtfun_banco", "sbfun_banco", "FUN_NOME_BANCO", "NOME", "CAD_BANCO", "frmcons_banco",
                    "frmcad_banco"),
            Guarda::Alteracao, true)
            ->servidor = true;
        {
            auto* v = poe(simples("CLI_CONVENIO", "edtcli_convenio", "sbcli_convenio", "CLI_NOME_CONVENIO", "NOME",
                                  "CAD_PESSOA", "frmcons_pessoa", ""),
                          Guarda::Alteracao, true);
            v->servidor = true;
            v->prepara = papeis(false, false, false, false, false, true);
            // Refuses a person that is not an agreement and names it in the message. valida puts
            // the same question to eConvenio at the save.
            v->aceita = [this](int codigo) {
                QString n;
                if (eConvenio(codigo, n)) {
                    return true;
                }
                mostra_mensagem(QStringLiteral("A Empresa ") + n + QStringLiteral(" não trabalha com Convênio. Verifique..."));
                return false;
            };
        }
        poe(simples("VEN_EMPRESA", "edtven_empresa", "sbven_empresa", "VEN_NOME_EMPRESA", "NOME", "CAD_EMPRESA",
                    "frmcons_empresa", ""),
            Guarda::Alteracao, true);
        poe(simples("FUN_EMPRESA", "edtfun_empresa", "sbfun_empresa", "FUN_NOME_EMPRESA", "NOME", "CAD_EMPRESA",
                    "frmcons_empresa", ""),
            Guarda::Alteracao, true);
        poe(simples("CLI_RAMO_ATIVIDADE", "edtcli_ramo_atividade", "sbcli_ramo_atividade", "CLI_DESCRICAO_RAMO_ATIVIDADE",
                    "DESCRICAO", "CAD_RAMO_ATIVIDADE", "frmcons_ramo_atividade", "frmcad_ramo_atividade"),
            Guarda::Alteracao, true);
        poe(simples("CLI_ROTA", "edtcli_rota", "sbcli_rota", "CLI_DESCRICAO_ROTA", "DESCRICAO", "CAD_ROTA",
                    "frmcons_rota", "frmcad_rota"),
            Guarda::Alteracao, true);
        {
            auto* v = poe(simples("CLI_AVALISTA", "edtcli_avalista", "sbcli_avalista", "CLI_NOME_AVALISTA", "NOME",
                                  "CAD_PESSOA", "frmcons_pessoa", ""),
                          Guarda::Alteracao, false);
            // The filter names the customer role and papeis limits the lookup window to the same
            // one; the two have to be changed together.
            v->filtro = "TIPO_CLIENTE = '2'";
            v->nada_escolhido = -1;
            v->prepara = papeis(true, false, false, false, false, false);
        }
        {
            auto* v = poe(simples("SITUACAO_TITULO", "edtsituacao_titulo", "sbsituacao_titulo", "DESCRICAO_SITUACAO_TITULO",
                                  "DESCRICAO", "CAD_SITUACAO_TITULO", "frmcons_situacao_titulo",
                                  "frmcad_situacao_titulo"),
                          Guarda::Gravar, false);
            v->por_empresa = true;
        }
        {
            auto* v = poe(simples("TRA_REDESPACHO", "edttra_redespacho", "sbtra_redespacho", "NOME_REDESPACHO", "NOME",
                                  "CAD_PESSOA", "frmcons_pessoa", ""),
                          Guarda::Alteracao, false);
            v->servidor = true;
            v->prepara = papeis(false, false, false, false, true, false);
        }
        {
            auto* v = poe(simples("TRA_MATRIZ", "edttra_matriz", "sbtra_matriz", "TRA_NOME_MATRIZ", "NOME", "CAD_PESSOA",
                                  "frmcons_pessoa", ""),
                          Guarda::Alteracao, false);
            // As with the guarantor above, the filter and the lookup name one role, here the
            // carrier; the supplier's head office further down does the same with suppliers.
            v->filtro = "TIPO_TRANSPORTADORA = '2'";
            v->nada_escolhido = -1;
            v->sem_verificacao = true;
            v->prepara = papeis(false, false, false, false, true, false);
        }
        poe(simples("TRA_MODELO_EDI", "edttra_modelo_edi", "sbtra_modelo_edi", "DESCRICAO_MODELO_EDI", "DESCRICAO",
                    "CAD_MODELO_EDI", "frmcons_modelo_edi", ""),
            Guarda::Alteracao, false)
            ->servidor = true;
        {
            auto* v = poe(simples("FOR_MATRIZ", "edtfor_matriz", "sbfor_matriz", "FOR_NOME_MATRIZ", "NOME", "CAD_PESSOA",
                                  "frmcons_pessoa", ""),
                          Guarda::Alteracao, false);
            v->filtro = "TIPO_FORNECEDOR = '2'";
            v->nada_escolhido = -1;
            v->sem_verificacao = true;
            v->prepara = papeis(false, true, false, false, false, false);
        }
        poe(simples("FOR_TRANSPORTADORA", "edtfor_transportadora", "sbfor_transportadora", "FOR_NOME_TRANSPORTADORA",
                    "NOME", "CAD_PESSOA", "frmcons_pessoa", ""),
            Guarda::Alteracao, false)
            ->prepara = papeis(false, false, false, false, true, false);
        poe(simples("FOR_FORMA_PAGAMENTO", "edtfor_forma_pagamento", "sbfor_forma_pagamento", "FOR_DESCRICAO_FORMA_PAGTO",
                    "DESCRICAO", "CAD_FORMA_PAGAMENTO", "frmcons_forma_pagamento", "frmcad_forma_pagamento"),
            Guarda::Alteracao, false);
        poe(simples("FOR_TIPO_FORNECEDOR", "edtfor_tipo_fornecedor", "sbfor_tipo_fornecedor", "DESCRICAO_TIPO_FORNECEDOR",
                    "DESCRICAO", "CAD_TIPO_FORNECEDOR", "frmcons_tipo_fornecedor", ""),
            Guarda::Alteracao, false)
            ->por_empresa = true;
        {
            auto* v = poe(simples("API_FORNECEDOR_ETIQUETA", "edtapi_fornecedor_etiqueta", "sbapi_fornecedor_etiqueta",
                                  "DESCRICAO_ETIQUETA", "DESCRICAO", "CAD_MODELO_ETIQUETA", "frmcons_modelo_etiqueta",
                                  "frmcad_modelo_etiqueta"),
                          Guarda::Sempre, false);
            v->por_empresa = true;
            v->servidor = true;
        }
        {
            auto* v = poe(simples("OPERADORA_CARTAO_CONTA", "edtoperadora_cartao_conta", "sboperadora_cartao_conta",
                                  "DESCRICAO_OPERADORA_CONTA", "DESCRICAO", "CAD_CONTA", "frmcons_conta", "frmcad_conta"),
                          Guarda::Alteracao, false);
            v->por_empresa = true;
            v->nada_escolhido = -1;
            v->guarda_inexistente = true;
        }
        {
            auto* v = poe(simples("USUARIO_SISTEMA_VINCULADO", "edtusuario_sistema_vinculado",
                                  "sbusuario_sistema_vinculado", "NOME_USUARIO_VINCULADO", "NOME", "CAD_USUARIO_SISTEMA",
                                  "frmcons_usuario_sistema", "frmcad_usuario_sistema"),
                          Guarda::Alteracao, false);
            v->por_empresa = true;
            v->servidor = true;
        }
        // These two links differ only in their names and tables, so they share one set of rules.
        // Both read the column DESCRICAO.
        for (const auto& [cod, obj, bt, desc, tabela, consulta, cadastro] :
             {std::tuple{"CON_CONDICAO_PAGAMENTO", "edtcon_condicao_pagamento", "sbcon_condicao_pagamento",
                         "DESCRICAO_CONDICAO_PAGAMENTO", "CAD_CONDICAO_PAGAMENTO", "frmcons_condicao_pagamento",
                         "frmcad_condicao_pagamento"},
              std::tuple{"CON_CONTA", "edtcon_conta", "sbcon_conta", "CON_DESCRICAO_CONTA", "CAD_CONTA", "frmcons_conta",
                         "frmcad_conta"}}) {
            auto* v = poe(simples(cod, obj, bt, desc, "DESCRICAO", tabela, consulta, cadastro), Guarda::Alteracao, false);
            v->por_empresa = true;
            v->nada_escolhido = -1;
            v->sem_verificacao = true;
        }
        ligacoes_ = std::move(l);
        return ligacoes_;
    }

    // Where a field goes: its page's grid and its running number there. The cell itself is not
    // stored, because it depends on the number of columns that posiciona chooses.
    struct Lugar {
        QGridLayout* grade;
        int posicao;
    };
    // Filled by montaPaginas and read by posiciona. liga asks it as well: a name missing here is a
    // box of the main area.
    std::map<QString, Lugar> pagina_;
    // The line built for each linked code on a page, kept until posiciona puts it into the grid.
    std::map<QString, QHBoxLayout*> linhas_;
    std::vector<Ligacao> ligacoes_;
    std::unique_ptr<ListasPessoa> listas_;
    // The code taken by the last insert; null at the start of each save and until a new person has
    // been written.
    db::Value codigoTomado_;
    QLineEdit* senhaRepresentacao_ = nullptr;
    QLabel* foto_cliente_ = nullptr;
    QLabel* nomeUsuario_ = nullptr;
    int excluida_ = 0;  // the person being deleted, whose photo goes with it
    // The outcome of the last aplicaAlteracoes, reset by aoLimpar once it has decided whether to
    // close the window.
    bool gravou_ = false;
    // Set when the window was opened to take in one supplier, carrier or customer; it then closes
    // after the save instead of waiting for the next person.
    bool fechaAposGravar_ = false;
};

}  // namespace

// Opens the carrier's record on its vehicle list, ticking the carrier role first if the user
// agrees. The code reaches the window through cliente_selecionado, which abertura reads, and the
// function returns only after the window has closed.
void abre_veiculos_transportadora(int transportadora, QWidget* chamador) {
    // The vehicles are a carrier's page: with no carrier there is no record to hold them, and a
    // person not ticked as one shows no such page until the user says it is one.
    if (transportadora < 1) {
        mostra_mensagem(QStringLiteral("Transportadora não Informada. Informe a Transportadora para cadastrar os seus "
                                       "Veículos. Verifique..."));
        return;
    }
    bool marcar = false;
    {
        // The inner block ends the statement before the window is created and runs.
        db::Statement st(dm->Firebird, "SELECT NOME, TIPO_TRANSPORTADORA FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = transportadora;
        st.execute();
        // A code with no row raises no question here; abertura then finds nobody stored under it
        // and clears the window.
        if (st.next() && st.field(1).asString() != QLatin1String("2")) {
            if (!mostra_confirmacao(QStringLiteral("A Pessoa ") + st.field(0).asString().trimmed() +
                                    QStringLiteral(" não está marcada como Transportadora.\rDesejas marcá-la como "
                                                   "Transportadora para cadastrar os seus Veículos ?"))) {
                return;
            }
            marcar = true;
        }
    }
    limpa_selecao_pessoa();
    mostra_botao_novo_consulta = false;
    // Set after the selection globals have been reset and before the window is created, since its
    // opening reads it.
    cliente_selecionado = transportadora;
    auto tela = criaTela(QStringLiteral("frmcad_pessoa"), chamador);
    if (tela) {
        // Once the window has opened on the carrier (which shows its first page); the box ticked
        // as the user would tick it, so the save stores it with the vehicles.
        QTimer::singleShot(0, tela.get(), [t = tela.get(), marcar] {
            // This runs once exec has started its event loop. The window is also the timer's
            // context object, so nothing runs if it is gone by then.
            auto* caixa = t->findChild<QCheckBox*>(QStringLiteral("cbtipo_transportadora"));
            if (marcar && caixa && !caixa->isChecked()) {
                // click acts as the user would: the box changes and its signals fire, among them
                // the one that shows the carrier page, so the grid below has a page to bring
                // forward.
                caixa->click();
            }
            if (auto* g = t->findChild<QWidget*>(QStringLiteral("dbgveiculos"))) {
                mostraPaginasDe(g);
            }
        });
        tela->exec();
        // The window is destroyed here, before the caller's state is restored.
        tela.reset();
    }
    // Left set, it would send the next person window to this carrier.
    cliente_selecionado = 0;
    // The caller may be null, and the connection may have gone while the window was open.
    if (chamador && dm && dm->Firebird.connected()) {
        restaura_tela(dm->Firebird, *chamador);
    }
}

db::ClientDataSet* lista_pessoa(QDialog* janela, const char* tabela) {
    // The window class is private to this unit, so this cast is how outside code gets at the
    // lists. A null pointer or a window of another kind gives null.
    auto* j = dynamic_cast<Tfrmcad_pessoa*>(janela);
    return j ? j->listas().lista(tabela) : nullptr;
}

QString normaliza_fone(const QString& fone) {
    // Tells the phone layouts apart by the character at a fixed place and brings them into the
    // form "(11) 5555-0100". Places count from 1 here, and one past the end reads as a null
    // character, so short texts need no check of their own.
    const QString f = fone;
    const auto c = [&](int i) { return i <= f.size() ? f.at(i - 1) : QChar(); };
    const auto trecho = [&](int de, int ate) { return f.mid(de - 1, ate - de + 1); };
    // Blank text, an empty mask and a number that already has a space after the area code come
    // back unchanged.
    if (f.trimmed().isEmpty() || f == QLatin1String("(  )     -") || c(5) == QLatin1Char(' ')) {
        return f;
    }
    if (c(9) == QLatin1Char(' ')) {
        // "(11)5555 -0100" becomes "(11) 5555-0100": the space and the hyphen at places 9 and 10
        // are left out and a new hyphen is put in.
        return trecho(1, 4) + QLatin1Char(' ') + trecho(5, 8) + QLatin1Char('-') + trecho(11, 14);
    }
    if (c(9) == QLatin1Char('-')) {
        // "(11)5555-0100" has its hyphen in the right place already and only gains the space after
        // the area code.
        return trecho(1, 4) + QLatin1Char(' ') + trecho(5, 13);
    }
    if (f.size() < 14) {
        // "(11)55550-100" has its hyphen one digit late. The digit at place 9 moves behind a new
        // hyphen and the old one at place 10 is left out, which gives "(11) 5555-0100".
        return trecho(1, 4) + QLatin1Char(' ') + trecho(5, 8) + QLatin1Char('-') + c(9) + trecho(11, 13);
    }
    // Anything else, such as "(11)95555-0100" with its 14 characters, is returned as it came.
    return f;
}

// Declares the person window: its own fields, the fields of the role pages, and the values a new
// record starts with. The factory copies d near the end, so whatever the window needs must be set
// before that.
catalogos::Membro membro_pessoa() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_pessoa");
    d.titulo = QStringLiteral("Cadastro das Pessoas");
    d.tela_consulta = QStringLiteral("frmcons_pessoa");
    d.tabela = "CAD_PESSOA";
    // Persons are shared: the EMPRESA column the window never writes must not hide them from the walk.
    d.navega_todas_empresas = true;
    d.origem_servidor = true;
    d.campos_teclas = {QStringLiteral("edtfantasia"), QStringLiteral("edtcli_contato")};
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
        ui::edit("edtcomplemento", QStringLiteral("Complemento"), "COMPLEMENTO", 300).maiusculas().maximo(50),
        ui::edit("edtcep", QStringLiteral("CEP"), "CEP", 100).maximo(10),
        ui::edit("edtfax", QStringLiteral("Fax"), "FAX", 120).maximo(15),
        ui::edit("edthome_page", QStringLiteral("Home Page"), "HOME_PAGE", 300).maximo(60),
        ui::combo("cbenquadramento_tributario", QStringLiteral("Enquadramento Tributário"), "ENQUADRAMENTO_TRIBUTARIO",
                  200, {QString(), QStringLiteral("Simples Nacional"), QStringLiteral("Lucro Real ou Presumido")}),
        ui::combo("cbsexo", QStringLiteral("Sexo"), "SEXO", 120,
                  {QString(), QStringLiteral("Masculino"), QStringLiteral("Feminino")}),
        ui::check("cbconsumidor_final", QStringLiteral("Consumidor Final"), "CONSUMIDOR_FINAL"),
    };
    // The role pages' fields, each column once (a second box of a column is bound by the window).
    for (const auto& p : paginas_pessoa()) {
        for (const auto& c : p.campos) {
            // Compared by column and not by box name, because the window builds its query from
            // extras and each column is to be selected once.
            const bool repetido = std::any_of(d.extras.begin(), d.extras.end(),
                                              [&c](const ui::Controle& e) { return e.campo == c.campo; });
            if (!repetido) {
                d.extras.push_back(c);
            }
        }
    }
    for (const char* p : kPapeis) {
        // Roles start at "1", off, so a new person has to be given at least one before valida lets
        // it through.
        d.padroes.emplace_back(p, QStringLiteral("1"));
    }
    for (const char* f : {"CLI_INATIVO", "FOR_INATIVO", "VEN_INATIVO", "FUN_INATIVO", "TRA_INATIVO",
                          "CLI_BLOQUEAR_VENDA_CHEQUE", "CLI_BLOQUEAR_VENDA_CREDIARIO", "CLI_POSSUE_IMOVEL",
                          "CLI_POSSUE_AUTOMOVEL", "CLI_PAGA_ALUGUEL", "CLI_POSSUE_NIVEL_SUPERIOR", "CLI_PASSOU_SPC",
                          "CLI_PASSOU_SERASA", "CLI_RESIDE_UM_ANO_ENDERECO", "CLI_CONTRATO_MANUTENCAO",
                          "CLI_13_SALARIO_MANUTENCAO", "CLI_NAO_COBRAR_JUROS_MENSAL", "CLI_NAO_IMPRIMIR_CARTA_DEBITO",
                          "CLI_BLOQUEAR_VENDA_DIAS_ATRASO", "TRA_ENVIAR_COMUNICADO_NFE", "TRA_CARREGAMENTO_AUTOMATICO",
                          "TRA_COLETA_PROPRIA", "CLI_SPC", "FOR_OPERADORA_CARTAO", "USA_CONDICAO_PAGAMENTO_FIXA",
                          "EXPORTAR_API_FORNECEDOR", "FOR_GERA_PC_UNICO_PV", "EXPORTAR_ETIQUETA_API_FORNEC",
                          "FOR_GERA_PC_UNICO_FAIXA_CEP", "FOR_ETIQUETA_PRODUTOS", "FOR_ENVIAR_PEDIDOS_REPRES",
                          "FOR_USA_VENDA_A_ORDEM", "FOR_CUSTO_FIXO_MENSAL", "CONSUMIDOR_FINAL"}) {
        // These flags start off as well. Giving them a value from the start means a new row holds
        // "1" here rather than null.
        d.padroes.emplace_back(f, QStringLiteral("1"));
    }
    for (const char* f : {"VERIFICA_CTE_EMITIDO", "FOR_LANCA_PRODUTO_RECEBIMENTO", "USA_CODIGO_BARRA_CARREGAMENTO",
                          "FOR_AUTORIZA_PROMOCAO", "REAJUSTE_CONTRATO_MANUTENCAO"}) {
        // These start at "2", on, unlike the flags above.
        d.padroes.emplace_back(f, QStringLiteral("2"));
    }
    // Any text other than "Vencimento p/ Dia Fixo" keeps the fixed-day box hidden, so a new record
    // opens without it.
    d.padroes.emplace_back("CLI_PRAZO_VENCIMENTO_CREDIARIO", QStringLiteral("Nenhum"));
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
    // Registers the person window from its declaration and, with it, the service log and the
    // history, which the window opens by name. This has to run before a window is asked for by one
    // of these names.
    const catalogos::Membro m = membro_pessoa();
    registerScreen(m.cadastro.tela, m.cadastro.titulo, m.fabrica_cadastro);
    registra_atendimento_cliente();
    registra_historico_pessoa();
}

}  // namespace zx::pessoa
