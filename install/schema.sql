-- Pellix database: the four tables the program works on. The program creates
-- no table; an installation's db/<name>.sqlite is made from this file once.
PRAGMA user_version = 1;

CREATE TABLE IF NOT EXISTS waybill (
  id INTEGER PRIMARY KEY,
  account_id TEXT,
  tracking_number TEXT,
  waybill_type INTEGER,
  order_no TEXT,
  receiver_name TEXT,
  receiver_address TEXT,
  receiver_tovrel5 TEXT,
  receiver_phone TEXT,
  receiver_mobile TEXT,
  sender_name TEXT,
  sender_address TEXT,
  sender_tovrel5 TEXT,
  sender_mobile TEXT,
  sender_phone TEXT,
  product_name TEXT,
  product_price INTEGER,
  insurance TEXT,
  comment TEXT,
  member_no TEXT,
  package_size TEXT,
  temperature TEXT,
  distance TEXT,
  fragileness TEXT,
  precision TEXT,
  send_date TEXT,
  delivery_date TEXT,
  delivery_timezone TEXT,
  sender_base TEXT,
  delivery_base TEXT,
  tovrel5_version TEXT,
  quantity INTEGER,
  piece_count INTEGER,
  piece_index INTEGER,
  pc_name TEXT,
  customer_code TEXT,
  taxin TEXT,
  taxout TEXT,
  tracking_type TEXT,
  visa_print TEXT,
  pay_print TEXT,
  asap_print TEXT,
  is_delivepay TEXT,
  is_insurance TEXT,
  product_desc TEXT,
  dept_id TEXT,
  dept_name TEXT,
  dept_closeed TEXT,
  create_time TEXT,
  ignore_parse INTEGER DEFAULT 0,
  modify_time TEXT,
  paper_type INTEGER,
  paper_id INTEGER,
  print_time TEXT,
  print_count INTEGER,
  transfer_time TEXT,
  cancelled INTEGER NOT NULL DEFAULT 0,
  last_error INTEGER NOT NULL DEFAULT 0,
  is_barcode_mode INTEGER
);

CREATE INDEX IF NOT EXISTS waybill_tracking_number ON waybill (tracking_number);
CREATE INDEX IF NOT EXISTS waybill_print_time ON waybill (print_time);
CREATE INDEX IF NOT EXISTS waybill_create_time ON waybill (create_time);
CREATE INDEX IF NOT EXISTS waybill_upload_state ON waybill (last_error, transfer_time);
-- Only the waybills waiting for their first upload, with every column their
-- count reads. Databases made before it get it when the upload starts.
CREATE INDEX IF NOT EXISTS waybill_waiting ON waybill
  (waybill_type, pc_name, cancelled, print_time, transfer_time, tracking_number)
  WHERE print_time IS NOT NULL AND transfer_time IS NULL AND tracking_number IS NOT NULL
  AND cancelled=0;

CREATE TABLE IF NOT EXISTS waybill_group (
  id INTEGER PRIMARY KEY,
  account_id TEXT,
  create_time TEXT,
  number INTEGER,
  caption TEXT
);

CREATE INDEX IF NOT EXISTS waybill_group_create_time ON waybill_group (create_time);

CREATE TABLE IF NOT EXISTS waybill_group_print (
  group_id INTEGER,
  waybill_id INTEGER
);

CREATE INDEX IF NOT EXISTS waybill_group_print_group ON waybill_group_print (group_id);
CREATE INDEX IF NOT EXISTS waybill_group_print_waybill ON waybill_group_print (waybill_id);

CREATE TABLE IF NOT EXISTS customers (
  id INTEGER PRIMARY KEY,
  code TEXT,
  name TEXT,
  address TEXT,
  phone TEXT,
  mobile TEXT,
  email TEXT,
  created_at TEXT,
  updated_at TEXT
);

CREATE INDEX IF NOT EXISTS customers_code ON customers (code);
CREATE INDEX IF NOT EXISTS customers_name ON customers (name);
