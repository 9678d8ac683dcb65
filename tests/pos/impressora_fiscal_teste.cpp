#include "pos/impressora_fiscal_teste.h"

#include "app/sessao.h"
#include "common/arquivo_ini.h"
#include "common/configuracao_inicial.h"
#include "common/log_erro.h"
#include "platform/db/win1252.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>

#include <atomic>

namespace zx::test {

void ImpressoraFiscalTest::SetUp() {
    FrenteCaixaVendaTest::SetUp();
    static std::atomic<int> n{0};
    pasta_ = QString::fromStdString(tempDir()) + QStringLiteral("/ecf_%1").arg(++n);
    QDir().mkpath(pasta_);
    ini_anterior_ = arquivo_ini;
    arquivo_ini = pasta_ + QStringLiteral("/zentorix.ini");
    usa_impressora_fiscal = QStringLiteral("Sim");
    empresa_atual = 1;
    carrega_dados_sessao_frente_caixa();
    QFile::remove(caminho_log_erro());
    messages().shown.clear();
}

void ImpressoraFiscalTest::TearDown() {
    ecf::descarrega_impressora_fiscal();
    simulador_.reset();
    marca_impressora_fiscal.clear();
    modelo_impressora_fiscal.clear();
    erro_impressora_fiscal = false;
    confirmado = false;
    cupom_interrompido = false;
    ecf::cupom_aberto = false;
    ecf::cupom_aberto_detectado = false;
    ecf::oculta_mensagem_impressora = false;
    ecf::desconto_tef.clear();
    ecf::retorno_impressora_fiscal = 0;
    ecf::avisos_sonoros_impressora = 0;
    ecf::tabela_aliquotas_impressora.fill(0);
    usa_impressora_fiscal.clear();
    arquivo_ini = ini_anterior_;
    FrenteCaixaVendaTest::TearDown();
}

bool ImpressoraFiscalTest::conecta(const QString& marca, const QString& modelo) {
    ecf::descarrega_impressora_fiscal();
    simulador_.reset();
    static std::atomic<int> n{0};
    pasta_simulador_ = pasta_ + QStringLiteral("/sim_%1").arg(++n);
    simulador_ = std::make_unique<SimuladorEcf>(pasta_simulador_, marca, modelo);
    configura(QStringLiteral("Marca"), marca);
    configura(QStringLiteral("Modelo"), modelo);
    for (const char* nome : {"BEMAFI32", "BemaMFD", "Daruma32", "InterfaceEpson", "BemaDP32"}) {
        configura(QString::fromLatin1(nome), SimuladorEcf::biblioteca(QString::fromLatin1(nome)));
    }
    const bool ok = ecf::carrega_impressora_fiscal();
    simulador_->limpa_diario();
    return ok;
}

void ImpressoraFiscalTest::configura(const QString& chave, const QString& valor) {
    ArquivoIni(caminho_arquivo_ini()).grava(QStringLiteral("Impressora_Fiscal"), chave, valor);
}

void ImpressoraFiscalTest::defineTipoTef(const QString& tipo) {
    defineEmpresa(QStringLiteral("TIPO_TEF"), tipo);
}

void ImpressoraFiscalTest::defineEmpresa(const QString& coluna, const QString& valor) {
    db::Statement st(dm_frente_caixa->Firebird,
                     QStringLiteral("UPDATE CAD_EMPRESA SET %1 = :V WHERE CADASTRO = 1")
                         .arg(coluna)
                         .toStdString());
    st.param("V") = valor;
    st.execute();
    carrega_dados_sessao_frente_caixa();
}

QStringList ImpressoraFiscalTest::funcoes() const {
    QStringList nomes;
    for (const QJsonObject& linha : simulador_->diario()) {
        nomes << linha.value(QStringLiteral("funcao")).toString();
    }
    return nomes;
}

QJsonArray ImpressoraFiscalTest::argumentos(const QString& funcao, int n) const {
    const QList<QJsonObject> chamadas = simulador_->chamadas(funcao);
    if (n >= chamadas.size()) {
        ADD_FAILURE() << "no call " << n << " of " << funcao.toStdString();
        return {};
    }
    return chamadas[n].value(QStringLiteral("args")).toArray();
}

void ImpressoraFiscalTest::limpaDiario() {
    simulador_->limpa_diario();
}

QStringList ImpressoraFiscalTest::caixas() {
    QStringList textos;
    for (const auto& m : messages().shown) {
        textos << m.kind + QStringLiteral(": ") + m.text;
    }
    messages().shown.clear();
    return textos;
}

QString ImpressoraFiscalTest::logErros() {
    QFile arquivo(caminho_log_erro());
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = arquivo.readAll();
    arquivo.close();
    QFile::remove(caminho_log_erro());
    return db::fromWin1252(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace zx::test
