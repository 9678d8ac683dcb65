#include "pos/umov_cupom_fiscal_reducao_z_manutencao.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/mensagens.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <utility>

namespace zx {
namespace reducao_z_manutencao {

const char* const kTela = "frmmov_cupom_fiscal_reducao_z_manutencao";
const char* const kTitulo = "Manutenção das Reduções Z";
const char* const kTabela = "MOV_CUPOM_FISCAL_REDUCAO_Z";
const char* const kTabelaItens = "MOV_IT_CUPOM_FISCAL_REDUCAO_Z";

QString rz(const char* s) {
    return QString::fromUtf8(s);
}

ui::Controle campoValor(const char* nome, const char* rotulo, const char* coluna) {
    return ui::edit(nome, rz(rotulo), coluna, 95)
        .comFormato({QStringLiteral(",0.00"), QStringLiteral("0.00"), {}});
}

ui::Controle campoData(const char* nome, const char* rotulo, const char* coluna) {
    return ui::edit(nome, rz(rotulo), coluna, 85)
        .comFormato({{}, {}, QStringLiteral("##/##/####")});
}

ui::Controle campoTexto(const char* nome, const char* rotulo, const char* coluna, int largura,
                        int tamanho) {
    return ui::edit(nome, rz(rotulo), coluna, largura).maximo(tamanho);
}

forms::DeclaracaoJanelaMovimento declaracaoReducaoZ() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = rz(kTela);
    d.registro.tabela = kTabela;
    d.registro.detalhes = {kTabelaItens};
    d.registro.sql_detalhes = {
        "SELECT EMPRESA, NUMERO, SEQ, ALIQUOTA, TOTAL, TOTALIZADOR_PARCIAL FROM "
        "MOV_IT_CUPOM_FISCAL_REDUCAO_Z "
        "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY SEQ"};
    d.registro.numero_gerador = true;
    d.titulo = rz(kTitulo);
    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbtotalizadores");
    g.colunas = {{"ALIQUOTA", rz("Alíquota"), QStringLiteral(",0.00")},
                 {"TOTALIZADOR_PARCIAL", rz("Totalizador Parcial")},
                 {"TOTAL", rz("Total"), QStringLiteral(",0.00")}};
    g.decimais = {0, 2};
    d.grades = {g};
    d.item = rz("Número da Redução Z");
    d.abre_documento_entregue = false;  // the support window hands no record over
    d.pergunta_inclusao =
        rz("O Sistema Detectou que a Redução Z não foi Salva.\r\rDesejas Realmente Sair?");
    d.pergunta_alteracao =
        rz("O Sistema Detectou que a Redução Z foi Alterada.\r\rDesejas Realmente Sair?");
    return d;
}

// The send status the header carries, shown as a label.
class RotuloStatus : public ui::OuvinteDados {
public:
    RotuloStatus(QLabel* rotulo, db::ClientDataSet& ds)
        : rotulo_(rotulo), ds_(ds), fonte_(ui::FonteDados::de(ds)) {
        fonte_->adiciona(this);
    }
    ~RotuloStatus() override { fonte_->remove(this); }
    void avisoDados(ui::AvisoDados, int) override {
        const bool linha =
            ds_.active() && (!ds_.isEmpty() || ds_.state() == db::ClientDataSet::State::Insert);
        rotulo_->setText(linha ? ds_.fieldByName("STATUS_ENVIO").asString() : QString());
    }

private:
    QLabel* rotulo_;
    db::ClientDataSet& ds_;
    std::shared_ptr<ui::FonteDados> fonte_;
};

}  // namespace reducao_z_manutencao

using namespace reducao_z_manutencao;

// The family's record with the header's digest taken along in the save's transaction: the
// stored row checked before a change is applied (a broken one is written "0"), the new digest
// after; a deletion takes the totalisers and the header's mirror row with it.
class Tfrmmov_cupom_fiscal_reducao_z_manutencao::Registro : public forms::RegistroMovimento {
public:
    explicit Registro(db::Connection& banco)
        : forms::RegistroMovimento(banco, declaracaoReducaoZ().registro), banco_(banco) {
        // The number the header is stored under (a new one's is taken from the generator in the
        // apply).
        db::Provider& p = provedorCabecalho();
        p.beforeUpdateRecord = [this, antes = p.beforeUpdateRecord](
                                   db::Provider& pr, db::DeltaRecord& delta, db::UpdateKind kind,
                                   bool& feito) {
            if (antes) {
                antes(pr, delta, kind, feito);
            }
            numeroAplicado_ = kind == db::UpdateKind::Delete ? delta.oldValue("NUMERO").asInteger()
                                                             : delta.newValue("NUMERO").asInteger();
        };
    }

    bool grava() override {
        excluido_ = 0;
        return gravaComEtapas();
    }

    // Header and totalisers deleted in the window's datasets and applied as one save.
    bool exclui(int numero) {
        db::ClientDataSet& itens = detalhe(0);
        itens.cancel();
        while (!itens.isEmpty()) {
            itens.first();
            itens.deleteRecord();
        }
        cabecalho().deleteRecord();
        excluido_ = numero;
        const bool ok = gravaComEtapas();
        excluido_ = 0;
        return ok;
    }

private:
    bool gravaComEtapas() {
        const bool gravado = estado() == Estado::Gravado;
        EtapasGravacao etapas;
        etapas.antesAplicar = [this, gravado](std::size_t i) {
            if (i != 0) {
                return;
            }
            if (excluido_ > 0) {
                // The mirror row the database wrote with the header holds it by its key.
                db::Statement st(banco_,
                                 "DELETE FROM MOV_CUPOM_REDUCAO_Z_ESPELHO_2 WHERE EMPRESA = "
                                 ":EMPRESA AND NUMERO = :NUMERO",
                                 &banco_.defaultTransaction());
                st.param("EMPRESA") = empresa_atual;
                st.param("NUMERO") = excluido_;
                st.execute();
                registros_hash.clear();
                return;
            }
            registros_hash = {
                registro_hash(QString::fromLatin1(kTabela),
                              {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                               {QStringLiteral("NUMERO"), QString::number(numero())}})};
            if (gravado) {
                verifica_hash_registros(banco_);
            }
        };
        etapas.antesConfirmar = [this] {
            if (excluido_ > 0 || registros_hash.empty()) {
                return;
            }
            registros_hash.front()[6] = QString::number(numeroAplicado_);
            grava_hash_registros(banco_);
        };
        const bool ok = forms::RegistroMovimento::grava({}, etapas);
        registros_hash.clear();
        return ok;
    }

    db::Connection& banco_;
    int numeroAplicado_ = 0;
    int excluido_ = 0;  // the number being deleted
};

Tfrmmov_cupom_fiscal_reducao_z_manutencao::Tfrmmov_cupom_fiscal_reducao_z_manutencao(QWidget* pai)
    : forms::JanelaMovimento(declaracaoReducaoZ(),
                             (carrega_dados_sessao(), std::make_unique<Registro>(dm->Firebird)),
                             pai),
      reducao_(static_cast<Registro*>(&registro())) {
    montaCabecalho();
    preparaTotalizadores();

    // The enciphered identification is made again at every post, never read back.
    db::ClientDataSet& c = cabecalho();
    c.beforePost = [antes = c.beforePost](db::ClientDataSet& cab) {
        if (antes) {
            antes(cab);
        }
        cab.fieldByName("NUMERO_SERIE_CRIPTOGRAFADO")
            .setValue(criptografa_texto_registro(
                cab.fieldByName("NUMERO_SERIE_IMPRESSORA_FISCAL").asString()));
        cab.fieldByName("DATA_MOVIMENTO_CRIPTOGRAFADO")
            .setValue(criptografa_texto_registro(
                cab.fieldByName("DATA_MOVIMENTO").asDate().toString(QStringLiteral("yyyy-MM-dd"))));
    };
    c.onNewRecord = [antes = c.onNewRecord](db::ClientDataSet& cab) {
        if (antes) {
            antes(cab);
        }
        cab.fieldByName("STATUS_ENVIO").setAsString(QStringLiteral("Pendente"));
    };

    auto* excluir = botao("btnexcluir", QStringLiteral("Excluir"));
    layoutBotoes()->insertWidget(2, excluir);
    connect(excluir, &QPushButton::clicked, this,
            [this] { executa([this] { btnexcluirClick(); }); });

    // There is no lookup of Reduction Z records: "Consulta" and F4 leave the window as it is.
    auto* sbconsulta = botaoConsulta(QStringLiteral("sbconsulta"));
    sbconsulta->setToolTip(QStringLiteral("Consulta"));
    layoutNumero()->insertWidget(2, sbconsulta);
    connect(sbconsulta, &QToolButton::clicked, this, [] {});
    defineTecla(Qt::Key_F4, [] {});

    auto* duplicar = new QLabel(rz("Duplicar Registro ( F12 )"), this);
    duplicar->setObjectName(QStringLiteral("lblduplicar_registro"));
    duplicar->setCursor(Qt::PointingHandCursor);
    QFont f = duplicar->font();
    f.setBold(true);
    f.setUnderline(true);
    duplicar->setFont(f);
    duplicar->installEventFilter(this);
    layoutNumero()->insertWidget(layoutNumero()->count() - 1, duplicar);
    defineTecla(Qt::Key_F12, [this] { lblduplicar_registroClick(); });
    defineTecla(
        Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, cabecalho()); },
        Qt::ControlModifier);
    resize(900, 640);
}

Tfrmmov_cupom_fiscal_reducao_z_manutencao::~Tfrmmov_cupom_fiscal_reducao_z_manutencao() = default;

void Tfrmmov_cupom_fiscal_reducao_z_manutencao::montaCabecalho() {
    auto* topo = new QVBoxLayout;
    topo->setSpacing(2);
    layoutJanela()->insertLayout(2, topo);
    adicionaLinha(topo, {{campoTexto("edtmarca_impressora_fiscal", "Marca Impressora",
                                     "MARCA_IMPRESSORA_FISCAL", 150, 20),
                          campoTexto("edtmodelo_impressora_fiscal", "Modelo Impressora",
                                     "MODELO_IMPRESSORA_FISCAL", 150, 20),
                          campoTexto("edtnumero_serie_impressora_fiscal", "Número Série Impressora",
                                     "NUMERO_SERIE_IMPRESSORA_FISCAL", 150, 20),
                          campoTexto("edtmf_adicional_impressora_fiscal", "MF Adicional",
                                     "MF_ADICIONAL_IMPRESSORA_FISCAL", 40, 1),
                          campoTexto("edttipo_impressora_fiscal", "Tipo Imp. Fiscal",
                                     "TIPO_IMPRESSORA_FISCAL", 70, 7)},
                         {}});
    adicionaLinha(topo,
                  {{campoTexto("edtversao_impressora_fiscal", "Versão Impressora",
                               "VERSAO_IMPRESSORA_FISCAL", 90, 10),
                    campoTexto("edtcredenc_impressora_fiscal", "Credenciamento Impressora",
                               "CREDENC_IMPRESSORA_FISCAL", 200, 30),
                    ui::edit("edtusuario_impressora_fiscal", rz("Usuário Imp. Fisc."),
                             "USUARIO_IMPRESSORA_FISCAL", 90),
                    ui::edit("edtnumero_caixa", rz("Caixa"), "NUMERO_CAIXA", 60),
                    ui::edit("edttipo_relatorio", rz("Tipo de Relatório"), "TIPO_RELATORIO", 100)},
                   {}});
    adicionaLinha(
        topo,
        {{campoData("edtdata_emissao", "Data Emissão", "DATA_EMISSAO"),
          ui::edit("edthora_emissao", rz("Hora"), "HORA_EMISSAO", 70)
              .comFormato({{}, {}, QStringLiteral("##:##:##")}),
          campoData("edtdata_movimento", "Data Movimento", "DATA_MOVIMENTO"),
          ui::edit("edtcoo_inicial", rz("COO Inicial"), "COO_INICIAL", 80),
          ui::edit("edtcoo_final", rz("COO Final"), "COO_FINAL", 80),
          ui::edit("edtcontador_reducao_z", rz("Contador RZ"), "CONTADOR_REDUCAO_Z", 80),
          ui::edit("edtcontador_ordem_operacao", rz("COO"), "CONTADOR_ORDEM_OPERACAO", 80),
          ui::edit("edtcontador_reinicio_operacao", rz("CRO"), "CONTADOR_REINICIO_OPERACAO", 60)},
         {}});
    adicionaLinha(
        topo, {{campoValor("edtgt_inicial", "GT Inicial", "GT_INICIAL"),
                campoValor("edtgt_final", "GT Final", "GT_FINAL"),
                campoValor("edtvenda_bruta", "Venda Bruta", "VENDA_BRUTA"),
                campoValor("edtvenda_liquida", "Venda Líquida", "VENDA_LIQUIDA"),
                campoValor("edtoperacoes_nao_fiscais", "Op. não Fiscais", "OPERACOES_NAO_FISCAIS")},
               {}});
    // The ICMS row and the ISS row: the same six totals of each tax.
    for (const char* imposto : {"ICMS", "ISS"}) {
        const QString sufixo = QString::fromLatin1(imposto);
        LinhaCabecalho linha;
        for (const auto& [coluna, rotulo] :
             {std::pair{"SUBSTITUICAO_TRIBUTARIA_", "ST "}, std::pair{"ISENTO_", "Isento "},
              std::pair{"NAO_INCIDENCIA_", "Não Incid. "}, std::pair{"DESCONTO_", "Desconto "},
              std::pair{"ACRESCIMO_", "Acréscimo "}, std::pair{"CANCELAMENTO_", "Cancelam. "}}) {
            const std::string nomeColuna = std::string(coluna) + imposto;
            const std::string controle =
                "edt" + QString::fromStdString(nomeColuna).toLower().toStdString();
            linha.controles.push_back(
                ui::edit(controle.c_str(), rz(rotulo) + sufixo, nomeColuna.c_str(), 95)
                    .comFormato({QStringLiteral(",0.00"), QStringLiteral("0.00"), {}}));
        }
        adicionaLinha(topo, linha);
    }
    adicionaLinha(
        topo,
        {{campoTexto("edtrecibo_paf_ecf", "Recibo do PAF-ECF", "RECIBO_PAF_ECF", 280, 36)}, {}});
    campo(QStringLiteral("edtcontador_reinicio_operacao"))
        ->setToolTip(rz("Contador de Reinicio de Operação"));

    auto* status = new QLabel(this);
    status->setObjectName(QStringLiteral("lblstatus_envio"));
    QFont f = status->font();
    f.setBold(true);
    status->setFont(f);
    layoutNumero()->insertWidget(layoutNumero()->count() - 1, status);
    rotuloStatus_ = std::make_unique<RotuloStatus>(status, cabecalho());
}

void Tfrmmov_cupom_fiscal_reducao_z_manutencao::preparaTotalizadores() {
    db::ClientDataSet& itens = registro().detalhe(0);
    // Numbered after the highest of the stored rows and the grid's (another workstation may
    // have stored more than this grid shows); a new totaliser starts at 0.
    itens.onNewRecord = [this, antes = itens.onNewRecord](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        const int maior = std::max(maiorSequenciaGravada(), grade(0).proximaSequencia() - 1);
        l.fieldByName("SEQ").setValue(std::max(maior, 0) + 1);
        l.fieldByName("TOTAL").setValue(0.0);
    };
    // A totaliser is never posted without its name (the fields are made again at every open).
    const auto exige = [](db::ClientDataSet& l) {
        l.fieldByName("TOTALIZADOR_PARCIAL").setRequired(true);
    };
    if (itens.active()) {
        exige(itens);
    }
    itens.afterOpen = [exige, antes = itens.afterOpen](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        exige(l);
    };
}

int Tfrmmov_cupom_fiscal_reducao_z_manutencao::maiorSequenciaGravada() {
    db::Statement st(dm->Firebird,
                     "SELECT MAX(SEQ) FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z WHERE EMPRESA = :EMPRESA "
                     "AND NUMERO = :NUMERO");
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = registro().numero();
    st.execute();
    const int maior = st.next() && !st.field(0).isNull() ? st.field(0).asInteger() : 0;
    st.close();
    return maior;
}

QWidget* Tfrmmov_cupom_fiscal_reducao_z_manutencao::primeiroCampo() const {
    return controle(QStringLiteral("edtmarca_impressora_fiscal"));
}

void Tfrmmov_cupom_fiscal_reducao_z_manutencao::showEvent(QShowEvent* e) {
    forms::JanelaMovimento::showEvent(e);
    controle(QStringLiteral("btnexcluir"))->setEnabled(permite_excluir_tela);
}

bool Tfrmmov_cupom_fiscal_reducao_z_manutencao::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease &&
        alvo->objectName() == QLatin1String("lblduplicar_registro")) {
        executa([this] { lblduplicar_registroClick(); });
        return true;
    }
    return forms::JanelaMovimento::eventFilter(alvo, evento);
}

void Tfrmmov_cupom_fiscal_reducao_z_manutencao::valida() {
    db::ClientDataSet& c = cabecalho();
    const auto para = [this](const char* nome) {
        focaCampo(QString::fromLatin1(nome));
        throw Abort();
    };
    const struct {
        const char* coluna;
        const char* legenda;
        const char* campo;
    } exigidos[] = {
        {"MARCA_IMPRESSORA_FISCAL", "Marca Impressora", "edtmarca_impressora_fiscal"},
        {"MODELO_IMPRESSORA_FISCAL", "Modelo Impressora", "edtmodelo_impressora_fiscal"},
        {"NUMERO_SERIE_IMPRESSORA_FISCAL", "Número Série Impressora",
         "edtnumero_serie_impressora_fiscal"}};
    for (const auto& e : exigidos) {
        if (verifica_campo_nao_informado(c.fieldByName(e.coluna).asString(), rz(e.legenda))) {
            para(e.campo);
        }
    }
    const auto dataValida = [this](const char* nome) {
        const QString t =
            static_cast<QLineEdit*>(campo(QString::fromLatin1(nome)))->text().trimmed();
        return QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid();
    };
    if (!dataValida("edtdata_emissao")) {
        mostra_mensagem(rz("Data da Emissão não Informada ou Inválida. Verifique..."));
        para("edtdata_emissao");
    }
    if (verifica_campo_nao_informado(c.fieldByName("HORA_EMISSAO").asString(),
                                     rz("Hora Emissão"))) {
        para("edthora_emissao");
    }
    if (!dataValida("edtdata_movimento")) {
        mostra_mensagem(rz("Data do Movimento não Informada ou Inválida. Verifique..."));
        para("edtdata_movimento");
    }
}

void Tfrmmov_cupom_fiscal_reducao_z_manutencao::antesGravar() {
    if (registro().detalhe(0).isEmpty()) {
        mostra_mensagem(rz("Impossível gravar a Redução Z sem totalizadores. Verifique..."));
        throw Abort();
    }
    // Another workstation holding the stored row: its error ends the save, the edits dropped.
    if (registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado) {
        bloqueiaRegistro();
        registro().libera();
    }
}

void Tfrmmov_cupom_fiscal_reducao_z_manutencao::aposGravar() {
    mostra_mensagem(rz("Redução Z nº ") + QString::number(registro().numero()) +
                    rz(" gravada com sucesso."));
}

void Tfrmmov_cupom_fiscal_reducao_z_manutencao::btnexcluirClick() {
    const int n = registro().numero();
    numero_documento = n;
    if (!releGravado()) {
        mostra_mensagem(rz("Número da Redução Z não informado ou inexistente. Verifique..."));
        btnlimparClick();
        return;
    }
    mostraGravado();
    if (!mostra_confirmacao(rz("Deseja realmente excluir a Redução Z nº ") + QString::number(n) +
                            rz("?\r ESSA OPERAÇÃO NÃO PODE SER DESFEITA!"))) {
        return;
    }
    bloqueiaRegistro();
    registro().libera();
    if (!reducao_->exclui(n)) {
        // Refused (the reconcile told why): the record as stored.
        registro().abre({db::Value(empresa_atual), db::Value(n)});
        mostraGravado();
        return;
    }
    mostra_mensagem(rz("Redução Z excluída com sucesso!"));
    btnlimparClick();
}

void Tfrmmov_cupom_fiscal_reducao_z_manutencao::lblduplicar_registroClick() {
    const int n = registro().numero();
    db::Statement cab(
        dm->Firebird,
        "SELECT * FROM MOV_CUPOM_FISCAL_REDUCAO_Z WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
    cab.param("EMPRESA") = empresa_atual;
    cab.param("NUMERO") = n;
    cab.execute();
    if (n < 1 || !cab.next()) {
        return;
    }
    std::vector<std::pair<std::string, db::Value>> origem;
    for (int i = 0; i < cab.fieldCount(); ++i) {
        const db::ColumnInfo info = cab.column(i);
        if (info.type != db::ColumnInfo::Type::Blob && info.type != db::ColumnInfo::Type::Memo) {
            origem.emplace_back(info.name, cab.field(i));
        }
    }
    cab.close();
    std::vector<std::vector<std::pair<std::string, db::Value>>> itensOrigem;
    {
        db::Statement it(dm->Firebird,
                         "SELECT * FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z WHERE EMPRESA = :EMPRESA AND "
                         "NUMERO = :NUMERO "
                         "ORDER BY SEQ");
        it.param("EMPRESA") = empresa_atual;
        it.param("NUMERO") = n;
        it.execute();
        while (it.next()) {
            auto& linha = itensOrigem.emplace_back();
            for (int i = 0; i < it.fieldCount(); ++i) {
                linha.emplace_back(it.column(i).name, it.field(i));
            }
        }
    }
    if (!mostra_confirmacao(rz("Deseja realmente duplicar esta redução Z?"))) {
        return;
    }
    btnlimparClick();
    db::ClientDataSet& c = cabecalho();
    const auto copia = [](db::ClientDataSet& destino,
                          const std::vector<std::pair<std::string, db::Value>>& valores,
                          std::initializer_list<const char*> exceto) {
        for (const auto& [nome, v] : valores) {
            if (std::any_of(exceto.begin(), exceto.end(),
                            [&nome](const char* e) { return nome == e; })) {
                continue;
            }
            db::Field* f = destino.findField(nome);
            if (f && f->fieldKind() == db::FieldKind::Data && !f->isBlob()) {
                f->setValue(v);
            }
        }
    };
    copia(c, origem, {"EMPRESA", "NUMERO"});
    c.post();
    db::ClientDataSet& itens = registro().detalhe(0);
    for (const auto& linha : itensOrigem) {
        itens.append();
        copia(itens, linha, {"EMPRESA", "NUMERO", "TOTAL"});
        itens.post();
    }
    itens.first();
    mostra_mensagem(rz("Redução Z duplicada com sucesso!!!"));
}

std::unique_ptr<QDialog> cria_mov_cupom_fiscal_reducao_z_manutencao(QWidget* pai) {
    return std::make_unique<Tfrmmov_cupom_fiscal_reducao_z_manutencao>(pai);
}

void registra_tela_reducao_z_manutencao() {
    registerScreen(rz(kTela), rz(kTitulo), cria_mov_cupom_fiscal_reducao_z_manutencao);
}

}  // namespace zx
