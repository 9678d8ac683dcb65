#include "app/sessao.h"
#include "common/origem_dados.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"
#include "common/conexao_banco.h"
#include "common/configuracao_inicial.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/metadados_banco.h"
#include "common/privilegios.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zx {
namespace {

// Column of the company row that selects the company's own parameter row ("2"); row 1 otherwise.
const char* const kParametroPorEmpresa = "USA_PARAMETRO_SISTEMA_EMPRESA";

void reabre(db::ClientDataSet& ds) {
    ds.close();
    ds.open();
}

int linha_parametro() {
    db::Field* f = dm->qryempresa.findField(kParametroPorEmpresa);
    return f && f->asString() == QLatin1String("2") ? empresa_atual : 1;
}

void reabre_parametro_sistema() {
    dm->dspparametro_sistema.param("CADASTRO") = linha_parametro();
    reabre(dm->qryparametro_sistema);
}

void reabre_usuario() {
    dm->dspusuario_sistema.param("EMPRESA") = empresa_atual;
    dm->dspusuario_sistema.param("CADASTRO") = usuario_logado;
    reabre(dm->qryusuario_sistema);
}

// What the company row joins: its city's name and state, the state's name and IBGE code, the
// country (the city's, Brazil when it has none) and its name. The company window stores the
// city alone, so the state follows the city; a state written on the row counts only without one.
const char* const kJuncoesEmpresa[][2] = {
    {"NOME_CIDADE", "COALESCE(CI.NOME, E.NOME_CIDADE)"},
    {"ESTADO", "COALESCE(CI.ESTADO, E.ESTADO)"},
    {"NOME_ESTADO", "ES.NOME_ESTADO"},
    {"CODIGO_ESTADO_IBGE", "ES.CODIGO_ESTADO_IBGE"},
    {"PAIS", "COALESCE(CI.PAIS, 1058)"},
    {"NOME_PAIS", "PA.NOME"},
};

// Every column of CAD_EMPRESA but those the joins bring, then the joined ones: one name each.
// Worked out once an attachment (again after DDL here): the session reloads at every window.
std::string sql_linha_empresa(db::Connection& banco) {
    static const std::string kPergunta = "select list of the company row";
    if (const std::string* sql = banco.catalogueAnswer(kPergunta)) {
        return *sql;
    }
    db::Statement st(banco,
                     "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                     "WHERE RDB$RELATION_NAME = 'CAD_EMPRESA' ORDER BY RDB$FIELD_POSITION");
    st.execute();
    std::string colunas;
    while (st.next()) {
        const std::string nome = st.field(0).asString().toStdString();
        bool juntada = false;
        for (const auto& j : kJuncoesEmpresa) {
            juntada = juntada || nome == j[0];
        }
        if (!juntada) {
            colunas += (colunas.empty() ? "E.\"" : ", E.\"") + nome + '"';
        }
    }
    for (const auto& j : kJuncoesEmpresa) {
        colunas += std::string(", ") + j[1] + ' ' + j[0];
    }
    std::string sql =
        "SELECT " + colunas +
        " FROM CAD_EMPRESA E "
        "LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = E.CIDADE "
        "LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO ES ON ES.ESTADO = COALESCE(CI.ESTADO, E.ESTADO) "
        "LEFT OUTER JOIN CAD_PAIS PA ON PA.CADASTRO = COALESCE(CI.PAIS, 1058) "
        "WHERE E.CADASTRO = :CADASTRO";
    banco.keepCatalogueAnswer(kPergunta, sql);
    return sql;
}

void reabre_empresa() {
    dm->qryempresa.close();
    // Asked of the catalogue, not written out: an update may have added company columns.
    dm->dspempresa.setSql(sql_linha_empresa(dm->Firebird));
    dm->dspempresa.param("CADASTRO") = empresa_atual;
    dm->qryempresa.open();
}

void reabre_software_house() {
    dm->qrysoftware_house.close();
    // A later update creates the table; until then the banner shows the program's own contact.
    if (verifica_tabela_existe(dm->Firebird, QStringLiteral("CAD_SOFTWARE_HOUSE"))) {
        dm->qrysoftware_house.open();
    }
}

}  // namespace

int linha_parametro_sistema() {
    return linha_parametro();
}

void carrega_dados_sessao() {
    if (modo_off_line || falha_conexao_servidor) {
        return;  // the cash-register module serves the login state
    }
    try {
        reabre_empresa();
    } catch (const db::Error& e) {
        // The server gone: the window's handler tells the system's message, which says to enter again.
        if (e.isConnectionLost()) {
            throw;
        }
        mostra_mensagem(
            QStringLiteral("Erro ao abrir as configurações do sistema: \n\n") + e.message(), true);
    }
    reabre_software_house();
    reabre_parametro_sistema();
    reabre_usuario();
    if (!dm->qryusuario_sistema.isEmpty()) {
        fantasia_empresa = dm->qryusuario_sistema.fieldByName("FANTASIA_EMPRESA").asString();
        login_usuario = dm->qryusuario_sistema.fieldByName("LOGIN").asString();
        nome_usuario_logado = dm->qryusuario_sistema.fieldByName("NOME").asString();
    }
    const db::Field* papel = dm->qryempresa.isEmpty()
                                 ? nullptr
                                 : dm->qryempresa.findField("TIPO_PAPEL_PADRAO_IMPRESSORA");
    if (papel && papel->asString() == QLatin1String("Carta")) {
        papel_relatorio_codigo = 1;
        papel_relatorio_tipo = 83;
    } else {
        papel_relatorio_codigo = 9;
        papel_relatorio_tipo = 4;
    }
}

void inicia_sessao() {
    carrega_dados_sessao();
    carrega_dados_sessao_frente_caixa();
}

int busca_codigo_tela_frente_caixa(const QString& nome_tela) {
    if (dm_frente_caixa && dm_frente_caixa->Firebird.connected() &&
        verifica_tabela_existe(dm_frente_caixa->Firebird, QStringLiteral("CAD_TELA_SISTEMA"))) {
        return busca_codigo_tela(dm_frente_caixa->Firebird, nome_tela);
    }
    // A till database keeps no screen catalogue of its own: its audit rows and rights name the
    // server's screens, whose catalogue a till's copy would hold. Off the server, none.
    if (dm && dm->Firebird.connected() &&
        verifica_tabela_existe(dm->Firebird, QStringLiteral("CAD_TELA_SISTEMA"))) {
        return busca_codigo_tela(dm->Firebird, nome_tela);
    }
    return 0;
}

void carrega_dados_sessao_frente_caixa() {
    if (usa_impressora_fiscal != QLatin1String("Sim") || !dm_frente_caixa ||
        !dm_frente_caixa->Firebird.connected()) {
        return;
    }
    Tdm_frente_caixa& f = *dm_frente_caixa;
    f.dspempresa.param("CADASTRO") = empresa_atual;
    reabre(f.qryempresa);
    f.dspparametro_sistema.param("CADASTRO") = 1;
    reabre(f.qryparametro_sistema);
    f.dspusuario_sistema.param("EMPRESA") = empresa_atual;
    f.dspusuario_sistema.param("CADASTRO") = usuario_logado;
    reabre(f.qryusuario_sistema);
    f.CAD_FRENTE_CAIXA.param("EMPRESA") = empresa_atual;
    f.CAD_FRENTE_CAIXA.param("CADASTRO") = numero_caixa.toInt();
    reabre(f.cdsfrente_caixa);
    if (!f.qryusuario_sistema.isEmpty()) {
        fantasia_empresa = f.qryusuario_sistema.fieldByName("NOME_EMPRESA").asString();
        login_usuario = f.qryusuario_sistema.fieldByName("LOGIN").asString();
    }
}

void aplica_origem_dados_frente_caixa() {
    const db::Field* sincroniza =
        dm_frente_caixa && dm_frente_caixa->qryempresa.active()
            ? dm_frente_caixa->qryempresa.findField("USA_DADOS_SINCRONIZADOS_ECF")
            : nullptr;
    origem_dados = sincroniza && sincroniza->asString() == QLatin1String("2") &&
                           !falha_conexao_servidor && !modo_off_line
                       ? QStringLiteral("Servidor")
                       : QStringLiteral("Frente Caixa");
}

db::Connection& obtem_conexao_frente_caixa() {
    const db::Field* sincroniza =
        dm_frente_caixa->qryempresa.active()
            ? dm_frente_caixa->qryempresa.findField("USA_DADOS_SINCRONIZADOS_ECF")
            : nullptr;
    if (!sincroniza || sincroniza->asString() != QLatin1String("2")) {
        return dm_frente_caixa->Firebird;
    }
    if (!falha_conexao_servidor && !modo_off_line) {
        queda_conexao_avisada = false;
        return dm->Firebird;
    }
    if (dm->Firebird.connected()) {
        if (!queda_conexao_avisada) {
            db::ClientDataSet& caixa = dm_frente_caixa->cdsfrente_caixa;
            const auto campo = [&caixa](const char* nome, const char* formato) {
                const db::Field* c =
                    caixa.active() && !caixa.isEmpty() ? caixa.findField(nome) : nullptr;
                if (!c || c->isNull()) {
                    return QString();
                }
                const QString f = QString::fromLatin1(formato);
                return f.startsWith(QLatin1Char('d')) ? c->value().asDate().toString(f)
                                                      : c->value().asTime().toString(f);
            };
            mostra_mensagem(
                QStringLiteral("O Sistema Detectou Queda de Conexão da Rede. A Emissão do Cupom "
                               "Fiscal poderá ser feita com o Caixa OFF-Line\r\r"
                               "Para a Emissão do Cupom serão Utilizados os Dados (Produtos e "
                               "Clientes) Importados do dia ") +
                campo("DATA_ULTIMA_ATUALIZACAO_DADOS", "dd/MM/yyyy") + QStringLiteral(" às ") +
                campo("HORA_ULTIMA_ATUALIZACAO_DADOS", "HH:mm:ss"));
        }
        dm->Firebird.disconnect();
        queda_conexao_avisada = true;
    }
    if (dm->Historico_Sistema.connected()) {
        dm->Historico_Sistema.disconnect();
    }
    return dm_frente_caixa->Firebird;
}

db::Connection& conexao_login() {
    if ((modo_off_line || falha_conexao_servidor) && dm_frente_caixa &&
        dm_frente_caixa->Firebird.connected()) {
        return dm_frente_caixa->Firebird;
    }
    return dm->Firebird;
}

db::ClientDataSet& empresa_em_uso() {
    if ((modo_off_line || falha_conexao_servidor) && dm_frente_caixa) {
        return dm_frente_caixa->qryempresa;
    }
    return dm->qryempresa;
}

bool reconecta_banco_servidor() {
    if (falha_conexao_servidor || QFileInfo::exists(caminho_arquivo_servidor(
                                      QStringLiteral("Trabalhar_Frente_Caixa_OFF_Line")))) {
        return false;
    }
    try {
        // A link that still answers is kept, ending what the reattachment ended: attaching again
        // would make each window prepare its statements anew and the server read its catalogue
        // for them again, at every till transfer.
        if (dm->Firebird.answers()) {
            dm->Firebird.releaseWork();
        } else {
            dm->Firebird.disconnect();
            dm->Firebird.connect();
        }
        reabre_empresa();
        reabre_software_house();
        reabre_parametro_sistema();
        reabre_usuario();
    } catch (const db::Error&) {
        // The server is still away: the main connection attaches again when next used, so the
        // windows work once it is back instead of finding it closed for the rest of the run.
        if (!dm->Firebird.connected()) {
            dm->Firebird.connectOnFirstUse();
        }
        return false;
    }
    modo_off_line = false;
    return true;
}

void prepara_linhas_sessao(db::Provider& dspempresa, db::ClientDataSet& qryempresa,
                           db::Provider& dspparametro_sistema,
                           db::ClientDataSet& qryparametro_sistema,
                           db::Provider& dspusuario_sistema,
                           db::ClientDataSet& qryusuario_sistema) {
    dspempresa.setSql("SELECT E.* FROM CAD_EMPRESA E WHERE E.CADASTRO = :CADASTRO");
    qryempresa.setProvider(&dspempresa);
    dspparametro_sistema.setSql("SELECT P.* FROM PARAMETRO_SISTEMA P WHERE P.CADASTRO = :CADASTRO");
    qryparametro_sistema.setProvider(&dspparametro_sistema);
    dspusuario_sistema.setSql(
        "SELECT U.*, E.FANTASIA FANTASIA_EMPRESA, E.NOME NOME_EMPRESA, "
        "D.DESCRICAO DESCRICAO_DEPARTAMENTO_EMPRESA "
        "FROM CAD_USUARIO_SISTEMA U "
        "LEFT OUTER JOIN CAD_EMPRESA E ON E.CADASTRO = U.EMPRESA "
        "LEFT OUTER JOIN CAD_DEPARTAMENTO_EMPRESA D "
        "ON D.CADASTRO = U.DEPARTAMENTO_EMPRESA "
        "WHERE U.EMPRESA = :EMPRESA AND U.CADASTRO = :CADASTRO");
    qryusuario_sistema.setProvider(&dspusuario_sistema);
}

bool verifica_parametro_empresa(const QString& coluna) {
    const std::string nome = coluna.toUpper().toStdString();
    if ((modo_off_line || falha_conexao_servidor) && dm_frente_caixa) {
        // The till's own row: a column it lacks is the caller's error, not a switch left off.
        return dm_frente_caixa->qryempresa.fieldByName(nome).asString() == QLatin1String("2");
    }
    // The row selects every column of the company, purchase switches included.
    if (dm && dm->qryempresa.active()) {
        if (const db::Field* f = dm->qryempresa.findField(nome)) {
            return f->asString() == QLatin1String("2");
        }
    }
    mostra_mensagem(QStringLiteral("Erro: O campo \"") + coluna +
                    QStringLiteral("\" não foi encontrado na qryempresa ou qryempresa_compra."));
    return false;
}

QString obtem_cnpj_empresa_numeros() {
    const db::Field* f = empresa_em_uso().findField("CNPJ_CPF");
    return f ? somente_numeros(f->asString()) : QString();
}

QString obtem_cnpj_empresa_formatado() {
    return formata_cnpj(obtem_cnpj_empresa_numeros());
}

bool verifica_simples_nacional() {
    const db::Field* f = empresa_em_uso().findField("REGIME_TRIBUTARIO_NOTA_VENDA");
    return f && f->asString().trimmed() == QLatin1String("1");
}

double obtem_aliquota_simples_nacional() {
    if (!verifica_simples_nacional()) {
        return 0;
    }
    return empresa_em_uso().fieldByName("ALIQUOTA_ICMS_SIMPLES_NACIONAL").asFloat();
}

QString filtra_codigo_barras(const QString& texto) {
    db::ClientDataSet* empresa = nullptr;
    if (origem_dados == QLatin1String("Frente Caixa")) {
        empresa = dm_frente_caixa ? &dm_frente_caixa->qryempresa : nullptr;
    } else if (dm) {
        empresa = &dm->qryempresa;
    }
    const db::Field* letras =
        empresa && empresa->active() ? empresa->findField("UTILIZA_LETRAS_CODIGO_BARRA") : nullptr;
    return filtra_codigo_barras(texto, letras && letras->asString() == QLatin1String("2"));
}

bool verifica_codigo_barra_grade_fornecedor() {
    const db::Field* tipo = empresa_em_uso().findField("TIPO_CODIGO_BARRAS");
    return tipo && tipo->asString().trimmed() == QLatin1String("Grade") &&
           verifica_parametro_empresa(QStringLiteral("UTILIZA_FORNECEDOR_COD_BARRAS"));
}

QString obtem_cfop_devolucao(const QString& cfop_venda) {
    const QString cfop = formata_cfop(cfop_venda);
    if (cfop.isEmpty()) {
        return {};
    }
    // The company's own map comes with a later update; without it only the fixed pairs apply.
    if (verifica_campo_existe(dm->Firebird, QStringLiteral("MOV_CONFIG_CFOP_ENTRADA"),
                              QStringLiteral("CFOP_DEVOLUCAO"))) {
        db::Statement st(dm->Firebird,
                         "SELECT CFOP_ENTRADA, CFOP_DEVOLUCAO FROM MOV_CONFIG_CFOP_ENTRADA "
                         "WHERE EMPRESA = :EMPRESA AND CFOP_SAIDA = :CFOP_SAIDA");
        st.param("EMPRESA") = empresa_atual;
        st.param("CFOP_SAIDA") = cfop;
        st.execute();
        if (st.next() && !st.field(1).asString().trimmed().isEmpty()) {
            return st.field(1).asString().trimmed();
        }
    }
    // The return of a sale by its fiscal code (the company's own suffix kept): goods bought for
    // resale 1.202/2.202, own production 1.201/2.201, under tax substitution 1.411/1.410, abroad 3.2xx.
    static const struct {
        const char* venda;
        const char* devolucao;
    } kDevolucoes[] = {
        {"101", "201"}, {"103", "201"}, {"105", "201"}, {"109", "201"}, {"111", "201"}, {"113", "201"},
        {"116", "201"}, {"118", "201"}, {"122", "201"}, {"102", "202"}, {"104", "202"}, {"106", "202"},
        {"108", "202"}, {"110", "202"}, {"112", "202"}, {"114", "202"}, {"115", "202"}, {"117", "202"},
        {"119", "202"}, {"120", "202"}, {"123", "202"}, {"401", "410"}, {"402", "410"}, {"403", "411"},
        {"405", "411"},
    };
    const QStringList partes = cfop.split(QLatin1Char('.'));
    const QChar origem = partes.value(0).isEmpty() ? QChar() : partes.value(0).at(0);
    const QChar destino = origem == u'5' ? u'1' : origem == u'6' ? u'2' : origem == u'7' ? u'3' : QChar();
    for (const auto& d : kDevolucoes) {
        if (!destino.isNull() && partes.value(1) == QLatin1String(d.venda) && (destino != u'3' || d.venda[0] == '1')) {
            // The suffix as the sale's nature has it (a registered "5.102.00" returns as "1.202.00").
            const QString digitos = somente_numeros(cfop_venda);
            const QString sufixo = digitos.size() == 6 ? digitos.mid(4, 2) : partes.value(2);
            return QString(destino) + QLatin1Char('.') + QString::fromLatin1(d.devolucao) + QLatin1Char('.') + sufixo;
        }
    }
    mostra_mensagem(QStringLiteral("Natureza de Operação ") + cfop +
                    QStringLiteral(" sem Natureza de Devolução. Informe-a em 1.8 - Configurações de CFOP de "
                                   "Entrada. Verifique..."),
                    true);
    return {};
}

void abre_consulta_cidade(int cidade) {
    dm->qrycidade.close();
    dm->dspcidade.param("CADASTRO") = cidade;
    dm->qrycidade.open();
}

int obtem_codigo_cidade(const QString& nome, const QString& estado) {
    // Only a to z are upper-cased: an accented small letter stays as typed.
    static const auto maiusculas = [](const QString& texto) {
        QString r = texto.trimmed();
        for (QChar& c : r) {
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
                c = QChar(c.unicode() - ('a' - 'A'));
            }
        }
        return r;
    };
    const QString cidade = maiusculas(nome);
    const QString uf = maiusculas(estado);
    if (cidade.isEmpty() || uf.isEmpty()) {
        return 0;
    }
    db::Statement st(dm->Firebird,
                     "SELECT CADASTRO FROM CAD_CIDADE WHERE NOME = :NOME AND ESTADO = :ESTADO");
    st.param("NOME") = cidade;
    st.param("ESTADO") = uf;
    st.execute();
    return st.next() ? st.field(0).asInteger() : 0;
}

}  // namespace zx
