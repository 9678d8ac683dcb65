/*
 * Runs the entry window for a carrier's freight bill on top of the generic movement window.
 * declara() describes the fields, montaTela() adds lookups, buttons and hooks, and typed values
 * pass through field handlers and code callbacks that can refuse them by throwing Abort before the
 * row is touched. The same duplicate query serves two moments: while the user types, when the
 * stored bill is opened instead, and in the provider hook during the save, when an error stops the
 * row. The lookup screen and the document check hand their results back through the globals
 * texto_retorno and codigo_retorno, so these must be read straight after the call.
 */
#include "finance/payables/umov_conhecimento_frete.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/cnpj_cpf.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/codigos_cabecalho.h"
#include "forms/membro_plano_contas.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"
#include "platform/ui/abort.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>

namespace zx::pagar {
namespace frete {

const QString kTela = QStringLiteral("frmmov_conhecimento_frete");
const QString kTitulo = QStringLiteral("Lançamento do Conhecimento de Frete");
const QString kItem = QStringLiteral("Conhecimento de Frete");

// Both joins are LEFT so that a bill still opens when its carrier or account has no match; the
// name columns then come back null. The aliases must stay equal to the column names used in
// declara(), which binds the display fields to them.
const char* const kSqlConhecimento = R"sql(SELECT C.*, CAST(TR.NOME AS VARCHAR(80)) AS NOME_TRANSPORTADORA,
       CAST(PC.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_PLANO_CONTAS
  FROM MOV_CONHECIMENTO_FRETE C
  LEFT JOIN CAD_PESSOA TR ON TR.CADASTRO = C.TRANSPORTADORA
  LEFT JOIN CAD_PLANO_CONTAS PC ON PC.EMPRESA = C.EMPRESA AND PC.CADASTRO = C.PLANO_CONTAS
 WHERE C.EMPRESA = :EMPRESA AND C.NUMERO = :NUMERO)sql";

// NUMERO is the bill's own key, NUMERO_CONHECIMENTO_FRETE the number printed by the carrier. The
// test on NUMERO keeps a stored bill from being reported as a duplicate of itself, and the ORDER
// BY makes FIRST 1 pick the lowest key if several match.
const char* const kSqlDuplicado = R"sql(SELECT FIRST 1 C.NUMERO, C.NUMERO_CONHECIMENTO_FRETE, TR.NOME
  FROM MOV_CONHECIMENTO_FRETE C
  LEFT JOIN CAD_PESSOA TR ON TR.CADASTRO = C.TRANSPORTADORA
 WHERE C.EMPRESA = :EMPRESA AND C.TRANSPORTADORA = :TRANSPORTADORA
   AND C.NUMERO_CONHECIMENTO_FRETE = :NUMERO_CONHECIMENTO_FRETE AND C.NUMERO <> :NUMERO
 ORDER BY C.NUMERO)sql";

struct Duplicado {
    int numero = 0;
    QString conhecimento;
    QString transportadora;
};

// The company's bill of `transportadora` under that bill number, other than bill `proprio`.
std::optional<Duplicado> procura_duplicado(int transportadora, const QString& conhecimento, int proprio,
                                           db::Transaction* tx) {
    // A duplicate needs both halves of the key. While the user has filled in just the carrier or
    // just the number, the answer is "none" and the database is not asked.
    if (transportadora < 1 || conhecimento.trimmed().isEmpty()) {
        return std::nullopt;
    }
    db::Statement st(dm->Firebird, kSqlDuplicado, tx);
    st.param("EMPRESA") = empresa_atual;
    st.param("TRANSPORTADORA") = transportadora;
    st.param("NUMERO_CONHECIMENTO_FRETE") = conhecimento.trimmed();
    st.param("NUMERO") = proprio;
    st.execute();
    std::optional<Duplicado> d;
    if (st.next()) {
        // The carrier's name can be null because of the LEFT JOIN, so nulls become empty text for
        // the message. The values are copied out before the statement is closed.
        d = Duplicado{st.field(0).asInteger(), st.field(1).isNull() ? QString() : st.field(1).asString(),
                      st.field(2).isNull() ? QString() : st.field(2).asString()};
    }
    st.close();
    return d;
}

QString mensagem_duplicado(const Duplicado& d) {
    return QStringLiteral("O Referido Conhecimento de Frete já se encontra Lançada no Sistema. Verifique...\r"
                          "Nº Conhecimento Frete ==>  ") +
           d.conhecimento + QStringLiteral("\rTransportadora             ==>  ") + d.transportadora;
}

// Null counts as 0, which procura_duplicado and valida both treat as "no carrier".
int inteiro(const db::Field& f) {
    return f.isNull() ? 0 : f.asInteger();
}

double valor(const db::Field& f) {
    return f.isNull() ? 0.0 : f.asFloat();
}

}  // namespace frete

using namespace frete;

// Static, because the constructor calls it to build the argument of the base class, before this
// object's own members exist.
forms::DeclaracaoJanelaMovimento Tfrmmov_conhecimento_frete::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTela;
    d.registro.tabela = "MOV_CONHECIMENTO_FRETE";
    d.registro.sql_cabecalho = kSqlConhecimento;
    d.registro.numero_gerador = true;
    d.titulo = kTitulo;
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    const ui::FormatoCampo valor{QStringLiteral("0.00"), QStringLiteral("0.00"), {}};
    const ui::FormatoCampo plano{{}, {}, QStringLiteral("##.##.##.##.###")};
    // The third argument of each edit is the dataset column and the first the control name. Both
    // are repeated as plain text in montaTela, ligaCampos and valida, so a rename here must be
    // carried there.
    d.cabecalho = {
        ui::edit("edttransportadora", QStringLiteral("Transportadora"), "TRANSPORTADORA", 70).obrigatorio(),
        ui::edit("edtnome_transportadora", QStringLiteral("Razão Social / Nome da Transportadora"),
                 "NOME_TRANSPORTADORA", 300),
        ui::edit("edtcnpj_cpf_transportadora", QStringLiteral("Cnpj / Cpf"), "CNPJ_CPF_TRANSPORTADORA", 130),
        ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 90).comFormato(data).obrigatorio(),
        ui::edit("edtnumero_conhecimento_frete", QStringLiteral("Nº Conhec. Frete"), "NUMERO_CONHECIMENTO_FRETE", 150)
            .maximo(25)
            .obrigatorio(),
        ui::edit("edtaliquota_icms", QStringLiteral("Aliquota Icms"), "ALIQUOTA_ICMS", 90).comFormato(valor).obrigatorio(),
        ui::edit("edtbase_icms", QStringLiteral("Base Icms"), "BASE_ICMS", 100).comFormato(valor).obrigatorio(),
        ui::edit("edtvalor_icms", QStringLiteral("Valor Icms"), "VALOR_ICMS", 100).comFormato(valor).obrigatorio(),
        ui::edit("edtvalor_frete", QStringLiteral("Valor Frete"), "VALOR_FRETE", 100).comFormato(valor).obrigatorio(),
        ui::edit("edtplano_contas", QStringLiteral("Plano Contas"), "PLANO_CONTAS", 110).comFormato(plano).obrigatorio(),
        ui::edit("edtdescricao_plano_contas", QStringLiteral("Descrição do Plano de Contas"), "DESCRICAO_PLANO_CONTAS",
                 300),
        ui::edit("edtstatus", QStringLiteral("Status"), "STATUS", 90).negrito(),
    };
    d.item = kItem;
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que o Conhecimento de Frete não foi Salvo.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados do Conhecimento de Frete foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

Tfrmmov_conhecimento_frete::Tfrmmov_conhecimento_frete(QWidget* pai) : forms::JanelaMovimento(declara(), pai) {
    setObjectName(kTela);
    montaTela();
}

Tfrmmov_conhecimento_frete::~Tfrmmov_conhecimento_frete() = default;

void Tfrmmov_conhecimento_frete::montaTela() {
    exibicoes_movimento(*this, {"edtnome_transportadora", "edtdescricao_plano_contas", "edtstatus"});
    auto* sbnumero = botaoConsulta(QStringLiteral("sbnumero"));
    layoutNumero()->insertWidget(2, sbnumero);
    liga_consulta_numero_movimento(*this, sbnumero, [this] { sbnumeroClick(); });
    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    layoutBotoes()->insertWidget(2, btnexcluir_);
    // The click goes through executa rather than calling btnexcluirClick directly, so the deletion
    // runs under the base window's handling of actions.
    connect(btnexcluir_, &QPushButton::clicked, this, [this] { executa([this] { btnexcluirClick(); }); });

    // The SQL is left empty here because transportadora() reads the person itself, through the
    // proprio callback set below.
    forms::MembroCodigo carrier = forms::MembroCodigo::de("transportadora", "TRANSPORTADORA", "");
    carrier.semente = "NOME_TRANSPORTADORA";
    carrier.consulta = "frmcons_pessoa";
    carrier.cadastro = "frmcad_pessoa";
    carrier.papeis = forms::Transportadoras;
    carrier.preenche = {{"NOME_TRANSPORTADORA", "NOME"}};
    carrier.proprio = [this](forms::CodigosCabecalho& c, const db::Value& codigo, bool digitado) {
        transportadora(c, codigo, digitado);
    };
    // The standard account member is taken without an extra test; plano_contas() does the checking
    // and still uses the member's own SQL.
    forms::MembroCodigo plano = forms::membro_plano_contas({});
    plano.proprio = [this](forms::CodigosCabecalho& c, const db::Value& codigo, bool digitado) {
        plano_contas(c, codigo, digitado);
    };
    referencias_ = {carrier, plano};
    // The codes accept changes only while the row is being edited and the user has the right to
    // save. The condition is a function, evaluated when asked, since both parts change during the
    // life of the window.
    codigos_ = new forms::CodigosCabecalho(this, cabecalho(), [this] { return emEdicao() && permite_gravar_tela; }, kTela);
    codigos_->instala(referencias_);
    liga_teclas_consulta_movimento(*this);

    // The fields are made anew at each opening of the bill.
    cabecalho().afterOpen = [this, antes = cabecalho().afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        ligaCampos();
    };
    // The hook above serves later openings. The fields that exist at this point need their
    // handlers as well.
    ligaCampos();

    db::Provider& p = dynamic_cast<forms::RegistroMovimento&>(registro()).provedorCabecalho();
    // The earlier hook is chained here too and runs before the duplicate check. Deletions skip the
    // check, since removing a row cannot create a second bill with the same number.
    p.beforeUpdateRecord = [this, antes = p.beforeUpdateRecord](db::Provider& prov, db::DeltaRecord& delta,
                                                               db::UpdateKind tipo, bool& aplicado) {
        if (antes) {
            antes(prov, delta, tipo, aplicado);
        }
        if (tipo != db::UpdateKind::Delete) {
            confereDuplicadoGravacao(delta);
        }
    };
}

void Tfrmmov_conhecimento_frete::ligaCampos() {
    db::ClientDataSet& c = cabecalho();
    // The check comes before setValue because it may load another bill into this same dataset;
    // Abort then keeps the typed number from being written over that bill. An accepted number is
    // stored trimmed, so " 123 " becomes "123", and a blank one becomes null.
    c.fieldByName("NUMERO_CONHECIMENTO_FRETE").onSetText = [this](db::Field& f, const QString& t) {
        if (verifica_conhecimento_duplicado(inteiro(cabecalho().fieldByName("TRANSPORTADORA")), t)) {
            throw Abort();  // the stored bill is shown; the typed number is not taken
        }
        f.setValue(t.trimmed().isEmpty() ? db::Value() : db::Value(t.trimmed()));
    };
    c.fieldByName("CNPJ_CPF_TRANSPORTADORA").onSetText = [this](db::Field& f, const QString& t) {
        documentoDigitado(f, t);
    };
    // VALOR_ICMS is not in this list, so writing the result in calculaIcms does not trigger the
    // calculation again, and the user can still correct the tax by hand.
    for (const char* coluna : {"ALIQUOTA_ICMS", "BASE_ICMS"}) {
        c.fieldByName(coluna).onChange = [this](db::Field&) { calculaIcms(); };
    }
}

// The delete right is applied after the base class has handled the event, so this setting is the
// last one made during the show.
void Tfrmmov_conhecimento_frete::showEvent(QShowEvent* e) {
    forms::JanelaMovimento::showEvent(e);
    btnexcluir_->setEnabled(permite_excluir_tela);
}

void Tfrmmov_conhecimento_frete::novoRegistro() {
    cabecalho().fieldByName("STATUS").setValue(QStringLiteral("Pendente"));
}

bool Tfrmmov_conhecimento_frete::verifica_conhecimento_duplicado(int carrier, const QString& numero) {
    // A stored bill excludes its own key from the search. A bill not yet saved has none to
    // exclude, and 0 is passed instead.
    const bool gravado = registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado;
    const auto d = procura_duplicado(carrier, numero, gravado ? registro().numero() : 0, nullptr);
    if (!d) {
        return false;
    }
    // Edits in progress are dropped before another bill is opened in the same dataset.
    forms::descarta_pendentes(cabecalho());
    // The opening may fail, for instance if the bill was deleted just after the query. The message
    // is still shown and true returned, so the caller refuses the value in either case.
    if (registro().abre({db::Value(empresa_atual), db::Value(d->numero)})) {
        mostraGravado();
    }
    mostra_mensagem(mensagem_duplicado(*d));
    return true;
}

// Works from the values about to be written, not from the screen, and queries in the default
// transaction. The exception leaves the provider hook before the row is applied. NUMERO from the
// delta excludes the bill itself, so saving a changed bill under its old number passes.
void Tfrmmov_conhecimento_frete::confereDuplicadoGravacao(const db::DeltaRecord& delta) {
    const db::Value& conhecimento = delta.newValue("NUMERO_CONHECIMENTO_FRETE");
    const db::Value& carrier = delta.newValue("TRANSPORTADORA");
    const auto d = procura_duplicado(carrier.isNull() ? 0 : carrier.asInteger(),
                                     conhecimento.isNull() ? QString() : conhecimento.asString(),
                                     delta.newValue("NUMERO").asInteger(), &dm->Firebird.defaultTransaction());
    if (d) {
        // The database edge speaks WIN1252, and so does the message of its error.
        throw db::Error(db::toWin1252(mensagem_duplicado(*d)));
    }
}

// Typed: a person who is no carrier is refused; chosen in the carriers' lookup: taken as is.
// Either way a bill of that carrier already stored under the bill number shown is opened instead.
void Tfrmmov_conhecimento_frete::transportadora(forms::CodigosCabecalho& c, const db::Value& codigo, bool digitado) {
    const forms::MembroCodigo& m = *c.membro(QStringLiteral("transportadora"));
    forms::LinhaCodigo l;
    // A null code leaves the row empty and so falls into the same branch as a code that is not
    // found: carrier and name are both cleared.
    if (!codigo.isNull()) {
        l = forms::le_linha_codigo("SELECT CADASTRO, NOME, TIPO_TRANSPORTADORA FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO",
                                   {{"CADASTRO", codigo}});
    }
    if (l.empty()) {
        c.edita();
        c.limpa(m);
        return;
    }
    // "2" is the value that marks a person as a carrier. The test is applied to typed codes alone,
    // because the lookup is opened with the carriers' role.
    if (digitado && forms::coluna_linha(l, "TIPO_TRANSPORTADORA") != QLatin1String("2")) {
        c.edita();
        c.limpa(m);
        mostra_mensagem(forms::coluna_linha(l, "NOME") +
                        QStringLiteral(" não está configurado como Transportadora. Verifique..."));
        return;
    }
    const db::Field& conhecimento = cabecalho().fieldByName("NUMERO_CONHECIMENTO_FRETE");
    // This must stay ahead of the writes below. When a duplicate is found, the dataset already
    // holds the other bill, and going on would write this carrier into it.
    if (verifica_conhecimento_duplicado(l[QStringLiteral("CADASTRO")].asInteger(),
                                        conhecimento.isNull() ? QString() : conhecimento.asString())) {
        throw Abort();
    }
    c.edita();
    c.escreve("TRANSPORTADORA", l[QStringLiteral("CADASTRO")]);
    c.escreve("NOME_TRANSPORTADORA", l[QStringLiteral("NOME")]);
}

// Only an analytic account takes the bill. A synthetic one typed is cleared; chosen in the
// lookup, the account chosen before stays.
void Tfrmmov_conhecimento_frete::plano_contas(forms::CodigosCabecalho& c, const db::Value& codigo, bool digitado) {
    const forms::MembroCodigo& m = *c.membro(QStringLiteral("plano_contas"));
    forms::LinhaCodigo l;
    // The account code is text, so blank text is treated like null and no query is made. The query
    // also takes the company, since accounts are kept per company.
    if (!codigo.isNull() && !codigo.asString().trimmed().isEmpty()) {
        l = forms::le_linha_codigo(m.sql, {{"CADASTRO", codigo}, {"EMPRESA", db::Value(empresa_atual)}});
    }
    // A row that comes back without an account code counts as not found.
    if (l.empty() || forms::coluna_linha(l, "CADASTRO").trimmed().isEmpty()) {
        c.edita();
        c.limpa(m);
        return;
    }
    if (forms::coluna_linha(l, "TIPO") != QStringLiteral("Analítico")) {
        if (digitado) {
            c.edita();
            c.limpa(m);
        }
        mostra_mensagem(QStringLiteral("Somente é possível lançar Plano de Contas do Tipo Analítico. Verifique..."));
        return;
    }
    c.edita();
    c.escreve("PLANO_CONTAS", l[QStringLiteral("CADASTRO")]);
    c.escreve("DESCRICAO_PLANO_CONTAS", l[QStringLiteral("DESCRICAO")]);
}

// Empty text clears the document. Otherwise valida_formata_cpf_cnpj checks it and leaves the
// formatted number in the global texto_retorno, which is stored at the end; nothing that uses that
// global may be put between the two steps.
void Tfrmmov_conhecimento_frete::documentoDigitado(db::Field& f, const QString& texto) {
    if (texto.trimmed().isEmpty()) {
        f.clear();
        return;
    }
    if (!valida_formata_cpf_cnpj(texto)) {
        mostra_mensagem(QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique..."));
        focaCampo(QStringLiteral("edtcnpj_cpf_transportadora"));
        // The edit shows the row's value again once its exit is over: the number typed comes
        // back, selected and still to be checked, for the user to mend.
        if (auto* e = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtcnpj_cpf_transportadora")))) {
            // A zero delay queues the work until control returns to the event loop, after the exit
            // handling. The edit is given as context, so Qt drops the call if the edit is
            // destroyed first.
            QTimer::singleShot(0, e, [e, texto] {
                e->setText(texto);
                e->selectAll();
                // QLineEdit::setText clears the modified flag. Setting it again makes the restored
                // text count as typed, so that leaving the field checks it once more.
                e->setModified(true);
            });
        }
        throw Abort();
    }
    f.setValue(texto_retorno);
}

// The ICMS proposed from rate and base each time either changes, over a value typed by hand.
void Tfrmmov_conhecimento_frete::calculaIcms() {
    // Outside editing, a change of rate or base leaves the stored tax as it is.
    if (!emEdicao()) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    // Base 1000.00 at rate 12 gives 1000 / 100 * 12 = 120.00. An empty base or rate counts as
    // zero, so the proposal is 0 until both are filled.
    c.fieldByName("VALOR_ICMS")
        .setValue(arredonda_valor(valor(c.fieldByName("BASE_ICMS")) / 100.0 * valor(c.fieldByName("ALIQUOTA_ICMS"))));
}

// The checks follow the order of the fields on the screen and stop at the first failure, so the
// user gets one message at a time with the cursor on the field concerned. Returning normally means
// that the bill may be saved.
void Tfrmmov_conhecimento_frete::valida() {
    db::ClientDataSet& c = cabecalho();
    // Throws, so no check after a failed one runs. The helper that found the fault has already
    // shown its message.
    const auto para = [this](const char* controle) {
        focaCampo(QString::fromLatin1(controle));
        throw Abort();
    };
    const auto texto = [&c](const char* coluna) {
        const db::Field& f = c.fieldByName(coluna);
        return f.isNull() ? QString() : f.asString().trimmed();
    };
    const int carrier = inteiro(c.fieldByName("TRANSPORTADORA"));
    // A missing carrier, read as 0, is turned into empty text so that the common blank-field check
    // recognises it.
    if (verifica_campo_nao_informado(carrier > 0 ? QString::number(carrier) : QString(),
                                     QStringLiteral("Transportadora"))) {
        para("edttransportadora");
    }
    if (verifica_campo_nao_informado(texto("CNPJ_CPF_TRANSPORTADORA"), QStringLiteral("Cnpj / Cpf Transportadora"))) {
        para("edtcnpj_cpf_transportadora");
    }
    if (c.fieldByName("EMISSAO").isNull() || !c.fieldByName("EMISSAO").asDate().isValid()) {
        mostra_mensagem(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
        para("edtemissao");
    }
    if (verifica_campo_nao_informado(texto("NUMERO_CONHECIMENTO_FRETE"), QStringLiteral("Nº do Conhecimento de Frete"))) {
        para("edtnumero_conhecimento_frete");
    }
    const struct {
        const char* coluna;
        const char* controle;
        QString rotulo;
    } valores[] = {
        {"ALIQUOTA_ICMS", "edtaliquota_icms", QStringLiteral("Alíquota de Icms")},
        {"BASE_ICMS", "edtbase_icms", QStringLiteral("Base de Icms")},
        {"VALOR_ICMS", "edtvalor_icms", QStringLiteral("Valor do Icms")},
        {"VALOR_FRETE", "edtvalor_frete", QStringLiteral("Valor do Frete")},
    };
    for (const auto& v : valores) {
        // Null is read as 0.0, so a column left empty and one holding zero get the same answer
        // from the check.
        if (verifica_valor_nao_informado(v.rotulo, valor(c.fieldByName(v.coluna)))) {
            para(v.controle);
        }
    }
    if (verifica_campo_nao_informado(texto("PLANO_CONTAS"), QStringLiteral("Plano de Contas"))) {
        para("edtplano_contas");
    }
}

// texto_retorno carries the number typed so far into the lookup, and codigo_retorno brings back
// the chosen bill. It is set to 0 beforehand so that closing the lookup without a choice is not
// mistaken for an earlier result.
void Tfrmmov_conhecimento_frete::sbnumeroClick() {
    auto* numero = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtnumero")));
    texto_retorno = numero ? numero->text().trimmed() : QString();
    codigo_retorno = 0;
    abreTela(QStringLiteral("frmcons_conhecimento_frete"), this);
    // Comes before the early return because the child screen may have changed the shared screen
    // state even when nothing was chosen.
    restaura_tela(dm->Firebird, *this);
    if (codigo_retorno < 1) {
        return;
    }
    forms::descarta_pendentes(cabecalho());
    if (registro().abre({db::Value(empresa_atual), db::Value(codigo_retorno)})) {
        mostraGravado();
    } else {
        // The chosen bill could not be opened and the pending edits are already dropped, so the
        // window is cleared.
        btnlimparClick();
    }
}

void Tfrmmov_conhecimento_frete::btnexcluirClick() {
    exclui_gravado(QStringLiteral("Desejas Realmente Excluir o Conhecimento de Frete"), "NOME_TRANSPORTADORA", kItem);
}

void registra_tela_conhecimento_frete() {
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_conhecimento_frete>(pai);
    });
}

}  // namespace zx::pagar
